#pragma once
// The runner's dump: every value a script can name, as one JSON object.

#include <ostream>

class CTellur2View;
class ScriptHost;

namespace runner {

// Every value of the runner's names as one JSON object, one name per line, in
// a fixed order.
void WriteDump(std::ostream& out, const CTellur2View& view, const ScriptHost& host);

}  // namespace runner
