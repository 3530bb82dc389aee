// tellur2-run: plays scripts headless and checks what they expect.

#include <iostream>

#include "runner/runner.h"

int main(int argc, char** argv) {
    return runner::RunMain(argc, argv, std::cout, std::cerr);
}
