/*
 * Saves the whole game into one self-checking file and loads it back: the name table's scalars,
 * the view's tables, the running timers and the play folder's files. A state is a header (magic,
 * format version, body length, FNV-1a checksum) over a body made of an entry count and then named,
 * length-prefixed entries. A load runs in a fixed order: ParseEntries checks the frame,
 * CheckEntries decodes every entry into scratch without touching the game, and RestoreFiles swaps
 * the files in. Only then are the values, tables and timers written into the view and the host.
 * All integers are stored least-significant byte first.
 */
#include "hosting/saved_state.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "core/game_view.h"
#include "data/file_io.h"
#include "data/file_names.h"
#include "data/location.h"
#include "hosting/name_table.h"
#include "render/qt/frame_composer.h"

namespace fs = std::filesystem;

namespace {

using game_values::Field;
using game_values::Fields;

// Every state starts with these eight bytes. A file that lacks them is reported as not a state,
// rather than as a damaged one.
constexpr std::array<uint8_t, 8> Magic = {'T', '2', 'S', 'T', 'A', 'T', 'E', 0x1A};
constexpr uint32_t FormatVersion = 1;
// The header is 28 bytes: eight of magic, a uint32 version and two uint64 values. The body starts
// right after it.
constexpr size_t HeaderBytes = Magic.size() + 4 + 8 + 8;  // magic, version, length, checksum

// Limits no state of the game comes near, so that a damaged length never makes
// the reader allocate or walk much.
constexpr uint32_t MaxNameBytes = 64;
// These caps bound what the Reader accepts: 1u << 22 is 4 MiB for one entry, and 1u << 26 below is
// 64 MiB for a whole state file.
constexpr uint32_t MaxEntryBytes = 1u << 22;
constexpr uint32_t MaxEntries = 4096;
constexpr uint64_t MaxStateBytes = 1u << 26;
constexpr uint32_t MaxLineBytes = 4096;  // a message line
constexpr uint32_t MaxPlaceBytes = 256;
// The canvas is replayed op by op on load, so both its op count and its sides are capped.
constexpr uint32_t MaxCanvasOps = 1u << 20;
constexpr int MaxCanvasSide = 1 << 15;
constexpr int ThumbnailWidth = 160;
constexpr int ThumbnailHeight = 100;

// The view's members that are the window's display choices: the settings
// store keeps them, and a load leaves the ones the player has now.
constexpr std::array<std::string_view, 2> LeftToSettings = {"colorMap", "useStretchBlt"};

// The entries of a state's body, by name.
constexpr std::string_view SavedAtEntry = "summary.savedAt";
constexpr std::string_view PlaceEntry = "summary.place";
constexpr std::string_view ThumbnailEntry = "summary.thumbnail";
constexpr std::string_view TimersEntry = "timers";
// An entry's name is one of these prefixes joined to a field name, a member path or a file name,
// such as "value.gold" or "view.screen".
constexpr std::string_view ValuePrefix = "value.";  // a scalar of the name table
constexpr std::string_view TablePrefix = "view.";   // a table or record of the view
constexpr std::string_view FilePrefix = "file.";    // a file of the play folder

// The checksum of the body: 64-bit FNV-1a, which any damaged byte changes.
uint64_t Checksum(std::span<const uint8_t> bytes) {
    // These are FNV-1a's offset basis and prime. Changing either one makes every existing state
    // fail its checksum.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Appends to `out`. Integers go least-significant byte first, and byte runs and texts go as a
// uint32 length followed by the bytes.
class Writer {
public:
    template <class T>
    void Int(T value) {
        // Working on the unsigned form keeps the shifts well defined for negative values, so an
        // int32_t -1 writes four 0xFF bytes.
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) {
            out.push_back(static_cast<uint8_t>(bits & 0xFFu));
            if constexpr (sizeof(T) > 1) bits = static_cast<decltype(bits)>(bits >> 8);
        }
    }
    void Bytes(std::span<const uint8_t> bytes) {
        Int(static_cast<uint32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text) {
        Bytes({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    }
    std::vector<uint8_t> out;
};

// Reads what Writer writes, from a fixed span with a cursor. Every read checks how many bytes
// remain before it takes any, and returns false when too few are left.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Int(T& value) {
        // at_ never passes bytes_.size(), so the subtraction cannot wrap.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::make_unsigned_t<T> bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits = static_cast<decltype(bits)>(
                bits | static_cast<decltype(bits)>(static_cast<decltype(bits)>(bytes_[at_ + i])
                                                   << (8 * i)));
        at_ += sizeof(T);
        value = static_cast<T>(bits);
        return true;
    }
    bool Bytes(std::span<const uint8_t>& out, uint32_t max) {
        uint32_t size = 0;
        // A length above `max` fails before any span is taken, so a damaged length never yields a
        // huge slice. For example, a size of 5000 with a max of 4096 fails.
        if (!Int(size) || size > max || bytes_.size() - at_ < size) return false;
        out = bytes_.subspan(at_, size);
        at_ += size;
        return true;
    }
    bool Text(std::string& out, uint32_t max) {
        std::span<const uint8_t> bytes;
        if (!Bytes(bytes, max)) return false;
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// ---- The view's tables and records, each one entry ----

template <class T, size_t N>
requires std::is_integral_v<T>
void Encode(Writer& w, const std::array<T, N>& table) {
    // A fixed-size array carries no count, so the reader relies on N being the same when the state
    // is read as when it was written.
    for (T value : table) w.Int(value);
}
template <class T, size_t N>
requires std::is_integral_v<T>
bool Decode(Reader& r, std::array<T, N>& table) {
    for (T& value : table)
        if (!r.Int(value)) return false;
    return true;
}

void Encode(Writer& w, bool flag) {
    w.Int<uint8_t>(flag ? 1 : 0);
}
bool Decode(Reader& r, bool& flag) {
    uint8_t value = 0;
    // Only 0 and 1 are accepted, so a damaged flag byte is caught rather than read as true.
    if (!r.Int(value) || value > 1) return false;
    flag = value == 1;
    return true;
}

template <size_t N>
void Encode(Writer& w, const std::array<std::string, N>& lines) {
    for (const std::string& line : lines) w.Text(line);
}
template <size_t N>
bool Decode(Reader& r, std::array<std::string, N>& lines) {
    for (std::string& line : lines)
        if (!r.Text(line, MaxLineBytes)) return false;
    return true;
}

void Encode(Writer& w, const StarField& stars) {
    for (const Star& star : stars) {
        w.Int<int32_t>(star.x);
        w.Int<int32_t>(star.y);
    }
}
bool Decode(Reader& r, StarField& stars) {
    for (Star& star : stars) {
        int32_t x = 0;
        int32_t y = 0;
        if (!r.Int(x) || !r.Int(y)) return false;
        // The field's extent: what a drawing of the space view leaves there.
        if (x < 0 || x > SpaceView::MaxX || y < 0 || y > SpaceView::MaxY) return false;
        star = Star{x, y};
    }
    return true;
}

void Encode(Writer& w, const LineCanvas& canvas) {
    // The layout is six header ints, then the op count, then a kind byte and six ints per op,
    // which is 25 bytes per op.
    for (int value : {canvas.Width(), canvas.Height(), canvas.PenWidth(), canvas.PenValue(),
                      canvas.CurrentX(), canvas.CurrentY()})
        w.Int<int32_t>(value);
    w.Int(static_cast<uint32_t>(canvas.Ops().size()));
    for (const CanvasOp& op : canvas.Ops()) {
        w.Int<uint8_t>(op.kind == CanvasOp::Kind::Fill ? 1 : 0);
        for (int value : {op.x0, op.y0, op.x1, op.y1, op.width, op.value}) w.Int<int32_t>(value);
    }
}
bool Decode(Reader& r, LineCanvas& canvas) {
    int32_t width = 0, height = 0, penWidth = 0, penValue = 0, x = 0, y = 0;
    uint32_t count = 0;
    if (!r.Int(width) || !r.Int(height) || !r.Int(penWidth) || !r.Int(penValue) || !r.Int(x) ||
        !r.Int(y) || !r.Int(count))
        return false;
    // The bounds are checked before Reset, so a damaged width cannot size the canvas, and pen
    // values must be 0..3.
    if (width < 0 || width > MaxCanvasSide || height < 0 || height > MaxCanvasSide ||
        penWidth < 0 || penValue < 0 || penValue > 3 || count > MaxCanvasOps)
        return false;
    // The canvas records what it is given: each op is drawn again as it was.
    canvas.Reset(width, height);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t kind = 0;
        int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0, opWidth = 0, value = 0;
        if (!r.Int(kind) || !r.Int(x0) || !r.Int(y0) || !r.Int(x1) || !r.Int(y1) ||
            !r.Int(opWidth) || !r.Int(value))
            return false;
        if (kind > 1 || opWidth < 0 || value < 0 || value > 3) return false;
        if (kind == 1) {
            // A fill op must carry a width of 0.
            if (opWidth != 0) return false;
            canvas.FillRect(x0, y0, x1, y1, value);
        } else {
            canvas.SetPen(opWidth, value);
            canvas.MoveTo(x0, y0);
            canvas.LineTo(x1, y1);
        }
    }
    // The pen and the current point are restored after the replay, because every line op has moved
    // them.
    canvas.SetPen(penWidth, penValue);
    canvas.MoveTo(x, y);
    return true;
}

// Every table and record of the view that the name table does not hold as a
// scalar: `visit(member, get)`, where get(view) gives the member of a view.
template <class Visit>
void ForEachTable(Visit&& visit) {
    // Saving, checking, loading and StateMembers all share these names and this order of visits. A
    // new table member must be added here once, and all four then handle it.
    visit(
        "screen", [](auto& v) -> auto& { return v.screen; });
    visit(
        "fontGlyphs", [](auto& v) -> auto& { return v.fontGlyphs; });
    visit(
        "tileSet", [](auto& v) -> auto& { return v.tileSet; });
    visit(
        "figureTable", [](auto& v) -> auto& { return v.figureTable; });
    visit(
        "mapGrid", [](auto& v) -> auto& { return v.mapGrid; });
    visit(
        "creatureTable", [](auto& v) -> auto& { return v.creatureTable; });
    visit(
        "messageLines", [](auto& v) -> auto& { return v.messageLines; });
    visit(
        "talkTable", [](auto& v) -> auto& { return v.talkTable; });
    visit(
        "starField", [](auto& v) -> auto& { return v.starField; });
    visit(
        "lineViews", [](auto& v) -> auto& { return v.lineViews; });
    visit(
        "keyRedrawFollows", [](auto& v) -> auto& { return v.keyRedrawFollows; });
    visit(
        "player.weapons", [](auto& v) -> auto& { return v.player.weapons; });
    visit(
        "player.armours", [](auto& v) -> auto& { return v.player.armours; });
    visit(
        "player.spells", [](auto& v) -> auto& { return v.player.spells; });
    visit(
        "player.items", [](auto& v) -> auto& { return v.player.items; });
    visit(
        "player.fileImage", [](auto& v) -> auto& { return v.player.fileImage; });
}

// The scalar fields a state carries: the name table's, less the settings'.
std::vector<const Field*> StateFields() {
    std::vector<const Field*> fields;
    for (const Field& field : Fields()) {
        // Only view members can be left to settings, so a player field with one of those names is
        // still saved.
        const bool left = !field.ofPlayer && std::find(LeftToSettings.begin(), LeftToSettings.end(),
                                                       field.member) != LeftToSettings.end();
        if (!left) fields.push_back(&field);
    }
    return fields;
}

std::string MemberName(const Field& field) {
    // Gives the member path: "player." and the member for a player field, such as "player.gold",
    // and the bare member otherwise.
    return (field.ofPlayer ? "player." : "") + std::string(field.member);
}

std::vector<uint8_t> Thumbnail(const CTellur2View& view) {
    // The picture as the window last showed it: the line views at the size
    // they were drawn, the buffer over them; an undrawn canvas gives the
    // buffer alone.
    const LineCanvas& lines = view.lineViews;
    // An empty or zero-sized canvas counts as undrawn, and the picture is then composed at
    // ScreenWidth by ScreenHeight.
    const bool drawn = !lines.Empty() && lines.Width() > 0 && lines.Height() > 0;
    FrameComposer composer;
    const QImage& picture = composer.Compose(Frame{view.screen, view.colorMap, lines, false,
                                                   drawn ? lines.Width() : ScreenWidth,
                                                   drawn ? lines.Height() : ScreenHeight});
    // A picture that cannot be composed or encoded gives an empty thumbnail, and the save goes
    // ahead without one.
    if (picture.isNull()) return {};
    // The picture is scaled to exactly ThumbnailWidth by ThumbnailHeight, whatever its shape.
    const QImage small = picture.scaled(ThumbnailWidth, ThumbnailHeight, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!small.save(&buffer, "PNG")) return {};
    return std::vector<uint8_t>(png.begin(), png.end());
}

// The entries of a state's body, by name, once the frame around them holds.
using Entries = std::map<std::string, std::span<const uint8_t>, std::less<>>;

constexpr const char* Damaged = "The saved state is damaged: ";

// Checks the frame in order (magic, version, length, checksum) and then splits the body into named
// payloads. The payloads are spans into `bytes`, so `bytes` must outlive `entries`. The result is
// the first problem as a message, or an empty string.
std::string ParseEntries(std::span<const uint8_t> bytes, Entries& entries) {
    if (bytes.size() < Magic.size() || !std::equal(Magic.begin(), Magic.end(), bytes.begin()))
        return std::string("This is not a saved state of ") + GameCaption + ".";
    Reader header(bytes.subspan(Magic.size()));
    uint32_t version = 0;
    uint64_t length = 0;
    uint64_t checksum = 0;
    if (!header.Int(version)) return std::string(Damaged) + "it is cut short.";
    // The version is checked before the length, so a state in another format gets its own message
    // instead of a length or checksum error.
    if (version != FormatVersion)
        return "The state was saved in format " + std::to_string(version) +
               " by another version of the program; this one reads format " +
               std::to_string(FormatVersion) + ".";
    if (!header.Int(length) || !header.Int(checksum))
        return std::string(Damaged) + "it is cut short.";
    // The reads above guarantee at least HeaderBytes bytes, so the subtraction cannot wrap. The
    // body must fill the rest exactly: a length of 100 with 90 bytes left is cut short, and with
    // 110 left, bytes follow its end.
    if (length != bytes.size() - HeaderBytes)
        return std::string(Damaged) +
               (length > bytes.size() - HeaderBytes ? "it is cut short." : "bytes follow its end.");
    const std::span<const uint8_t> body = bytes.subspan(HeaderBytes);
    if (Checksum(body) != checksum) return std::string(Damaged) + "its checksum does not match.";

    Reader r(body);
    uint32_t count = 0;
    if (!r.Int(count) || count > MaxEntries) return std::string(Damaged) + "no list of entries.";
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::span<const uint8_t> payload;
        if (!r.Text(name, MaxNameBytes) || !r.Bytes(payload, MaxEntryBytes))
            return std::string(Damaged) + "entry " + std::to_string(i + 1) + " is cut short.";
        // A repeated name is treated as damage, since the map can keep only one payload per name.
        if (!entries.emplace(name, payload).second)
            return std::string(Damaged) + "it holds \"" + name + "\" twice.";
    }
    if (!r.AtEnd()) return std::string(Damaged) + "bytes follow its entries.";
    return "";
}

// A number of the name table: eight bytes, within the field's range, and one
// of its names where the game names its values.
std::optional<int64_t> DecodeNumber(const Field& field, std::span<const uint8_t> payload) {
    Reader r(payload);
    int64_t value = 0;
    // The payload must be exactly eight bytes, and the value must lie within the field's min..max.
    if (!r.Int(value) || !r.AtEnd() || value < field.min || value > field.max) return std::nullopt;
    // For a named field, a value between the lowest and highest name that names nothing is refused
    // too.
    if (!field.names.empty() && !IsNamed(field.names, static_cast<int>(value))) return std::nullopt;
    return value;
}

bool TextFits(const Field& field, std::span<const uint8_t> payload) {
    return static_cast<int64_t>(payload.size()) >= field.min &&
           static_cast<int64_t>(payload.size()) <= field.max;
}

// Fills `timers` with the runs in the order they are stored. The caller passes an empty vector,
// because each new run is compared with the ones already there.
bool DecodeTimers(std::span<const uint8_t> payload, std::vector<TimerRun>& timers) {
    Reader r(payload);
    uint32_t count = 0;
    // There can be no more runs than there are timers, and the loop below allows each timer at
    // most once.
    if (!r.Int(count) || count > std::size(Timers)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = 0;
        int32_t period = 0;
        int64_t dueIn = 0;
        if (!r.Int(id) || !r.Int(period) || !r.Int(dueIn)) return false;
        // A run needs a period of at least 1 ms and must fall due no later than one period from
        // now. Its lower bound matches the clamp that SaveState applies.
        if (!IsNamed(TimerNames, id) || period < 1 || dueIn > period || dueIn < -int64_t{INT32_MAX})
            return false;
        const auto timer = static_cast<Timer>(id);
        for (const TimerRun& earlier : timers)
            if (earlier.id == timer) return false;
        timers.push_back(TimerRun{timer, period, dueIn});
    }
    return r.AtEnd();
}

bool IsStateFileName(std::string_view name) {
    const std::vector<std::string> names = StateFileNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The file entries: a state file name's bytes; a file the state lacks an entry
// for was missing when it was saved.
bool DecodeFile(std::span<const uint8_t> payload, std::span<const uint8_t>& content) {
    // The payload must be exactly one length-prefixed run of bytes, with nothing after it.
    Reader r(payload);
    return r.Bytes(content, MaxEntryBytes) && r.AtEnd();
}

// Checks the entries whole: every entry the program knows is there and holds
// what its field can hold, and no other is. Nothing is changed.
std::string CheckEntries(const Entries& entries) {
    // `known` counts the entries matched by name and `seen` records them. Afterwards, any entry
    // that was never looked up is reported as unknown.
    size_t known = 0;
    std::set<std::string, std::less<>> seen;
    const auto find = [&](std::string_view name) -> const std::span<const uint8_t>* {
        const auto it = entries.find(name);
        if (it == entries.end()) return nullptr;
        ++known;
        seen.insert(it->first);
        return &it->second;
    };
    const auto missing = [](std::string_view name) {
        return "The state lacks \"" + std::string(name) +
               "\": it was saved by another version of the program.";
    };
    const auto wrong = [](std::string_view name) {
        return std::string(Damaged) + "\"" + std::string(name) +
               "\" holds no value the game can hold.";
    };

    if (const auto* savedAt = find(SavedAtEntry)) {
        Reader r(*savedAt);
        int64_t time = 0;
        if (!r.Int(time) || !r.AtEnd()) return wrong(SavedAtEntry);
    } else {
        return missing(SavedAtEntry);
    }
    if (const auto* place = find(PlaceEntry)) {
        if (place->size() > MaxPlaceBytes) return wrong(PlaceEntry);
    } else {
        return missing(PlaceEntry);
    }
    // The thumbnail's bytes are not examined, so an empty thumbnail is accepted.
    if (!find(ThumbnailEntry)) return missing(ThumbnailEntry);

    for (const Field* field : StateFields()) {
        const std::string name = std::string(ValuePrefix) + field->name;
        const auto* payload = find(name);
        if (!payload) return missing(name);
        const bool fits =
            field->text ? TextFits(*field, *payload) : DecodeNumber(*field, *payload).has_value();
        if (!fits) return wrong(name);
    }

    std::string error;
    // Each table is decoded into a new heap object of its own type, so a damaged entry is found
    // without touching the view.
    ForEachTable([&](const char* member, auto get) {
        // After the first error the remaining visits do nothing, so the first problem found is the
        // one reported.
        if (!error.empty()) return;
        const std::string name = std::string(TablePrefix) + member;
        const auto* payload = find(name);
        if (!payload) {
            error = missing(name);
            return;
        }
        using T = std::remove_cvref_t<decltype(get(std::declval<CTellur2View&>()))>;
        auto scratch = std::make_unique<T>();
        Reader r(*payload);
        if (!Decode(r, *scratch) || !r.AtEnd()) error = wrong(name);
    });
    if (!error.empty()) return error;

    if (const auto* timers = find(TimersEntry)) {
        std::vector<TimerRun> runs;
        if (!DecodeTimers(*timers, runs)) return wrong(TimersEntry);
    } else {
        return missing(TimersEntry);
    }

    // File entries are found by their prefix, because a state holds only the files that existed
    // when it was saved.
    for (const auto& [name, payload] : entries) {
        if (name.rfind(FilePrefix, 0) != 0) continue;
        std::span<const uint8_t> content;
        if (!IsStateFileName(std::string_view(name).substr(FilePrefix.size())) ||
            !DecodeFile(payload, content))
            return wrong(name);
        ++known;
        seen.insert(name);
    }
    // Some entry was never visited. The first such name, in the map's sorted order, is reported.
    if (known != entries.size())
        for (const auto& [name, payload] : entries)
            if (!seen.contains(name))
                return "The state holds \"" + name +
                       "\", which this program does not know: it was saved by another "
                       "version of the program.";
    return "";
}

// Writes the play folder's files as the state holds them, all or none: each
// file goes beside its place first, and only when every one is written do they
// take their places. Files the state lacks are removed.
std::string RestoreFiles(const CTellur2View& view, const Entries& entries) {
    // Each staged copy sits in the same folder as its target with ".state" appended to the name.
    struct Staged {
        fs::path target;
        fs::path staged;
    };
    std::vector<Staged> staged;
    std::vector<fs::path> removed;
    const auto abandon = [&staged] {
        std::error_code ec;
        for (const Staged& file : staged) fs::remove(file.staged, ec);
    };
    for (const std::string& name : StateFileNames()) {
        const fs::path target = view.FileIn(name);
        const auto entry = entries.find(std::string(FilePrefix) + name);
        if (entry == entries.end()) {
            std::error_code ec;
            // symlink_status is used so that a dangling link also counts as present and gets
            // removed.
            if (fs::exists(fs::symlink_status(target, ec))) removed.push_back(target);
            continue;
        }
        std::span<const uint8_t> content;
        // CheckEntries has already decoded this payload successfully, so its result is not tested
        // again.
        DecodeFile(entry->second, content);
        // A file that holds the state's bytes already stays as it is.
        const std::optional<std::vector<uint8_t>> now = ReadFileBytes(target);
        if (now && std::equal(now->begin(), now->end(), content.begin(), content.end())) continue;
        fs::path stage = target;
        stage += ".state";
        // On any failed write, the copies staged so far are deleted and no target has been touched
        // yet.
        if (!WriteFileAtomically(stage, content)) {
            abandon();
            return "Could not write " + target.string() + ": the state is not loaded.";
        }
        staged.push_back(Staged{target, stage});
    }
    // The renames start only once every file has been staged.
    for (const Staged& file : staged) {
        std::error_code ec;
        fs::rename(file.staged, file.target, ec);
        if (ec) {
            abandon();
            return "Could not replace " + file.target.string() + ": " + ec.message();
        }
    }
    // Files the state lacks are removed last, and any failure to remove one is ignored.
    for (const fs::path& file : removed) {
        std::error_code ec;
        fs::remove(file, ec);
    }
    return "";
}

}  // namespace

// The player file comes first, then the saved location files in the order SavedLocationFileNames
// gives.
std::vector<std::string> StateFileNames() {
    std::vector<std::string> names = {PlayerFileName};
    for (const std::string& name : SavedLocationFileNames()) names.push_back(name);
    return names;
}

std::vector<std::string> StateMembers() {
    std::vector<std::string> members;
    for (const Field* field : StateFields()) members.push_back(MemberName(*field));
    // The table members follow the scalars, in ForEachTable's order.
    ForEachTable([&](const char* member, auto) { members.emplace_back(member); });
    return members;
}

std::vector<std::string> MembersLeftToSettings() {
    return std::vector<std::string>(LeftToSettings.begin(), LeftToSettings.end());
}

// Builds every entry in memory before assembling the output. If a play file cannot be read, it
// returns empty bytes with a message, so a partial state is never returned.
SavedState SaveState(const CTellur2View& view, const Host& host, int64_t savedAt) {
    std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;
    const auto add = [&entries](std::string name, std::vector<uint8_t> payload) {
        entries.emplace_back(std::move(name), std::move(payload));
    };
    {
        Writer w;
        w.Int(savedAt);
        add(std::string(SavedAtEntry), std::move(w.out));
    }
    // The place text is cut to MaxPlaceBytes so that CheckEntries accepts it on load.
    const std::string place = PlaceOf(view).substr(0, MaxPlaceBytes);
    add(std::string(PlaceEntry), std::vector<uint8_t>(place.begin(), place.end()));
    add(std::string(ThumbnailEntry), Thumbnail(view));

    for (const Field* field : StateFields()) {
        Writer w;
        if (field->text) {
            // A text is stored raw, with no length prefix, because the entry's own length is the
            // text's length.
            const std::string text = field->getText(view);
            w.out.assign(text.begin(), text.end());
        } else {
            w.Int(field->getNumber(view));
        }
        add(std::string(ValuePrefix) + field->name, std::move(w.out));
    }
    ForEachTable([&](const char* member, auto get) {
        Writer w;
        Encode(w, get(view));
        add(std::string(TablePrefix) + member, std::move(w.out));
    });
    {
        Writer w;
        const std::vector<TimerRun> timers = host.RunningTimers();
        w.Int(static_cast<uint32_t>(timers.size()));
        for (const TimerRun& timer : timers) {
            w.Int<int32_t>(NumberOf(timer.id));
            w.Int<int32_t>(timer.periodMs);
            // A timer overdue by more than a period is due now all the same.
            w.Int<int64_t>(std::clamp<int64_t>(timer.dueInMs, -int64_t{INT32_MAX}, timer.periodMs));
        }
        add(std::string(TimersEntry), std::move(w.out));
    }
    for (const std::string& name : StateFileNames()) {
        const fs::path file = view.FileIn(name);
        std::error_code ec;
        // A file that does not exist gets no entry, and a load takes that absence as the cue to
        // remove the file.
        if (!fs::exists(fs::symlink_status(file, ec))) continue;
        const std::optional<std::vector<uint8_t>> content = ReadFileBytes(file, 0, MaxEntryBytes);
        // The read stops at MaxEntryBytes, so the file's size is checked as well: a larger file
        // fails the save instead of being stored cut short.
        if (!content || fs::file_size(file, ec) > MaxEntryBytes)
            return SavedState{{}, "Could not read " + file.string() + ": no state is saved."};
        Writer w;
        w.Bytes(*content);
        add(std::string(FilePrefix) + name, std::move(w.out));
    }

    Writer body;
    // The entries keep the order they were added in, while the reader keys them by name. The
    // checksum and the length then cover exactly this body.
    body.Int(static_cast<uint32_t>(entries.size()));
    for (const auto& [name, payload] : entries) {
        body.Text(name);
        body.Bytes(payload);
    }
    Writer out;
    out.out.assign(Magic.begin(), Magic.end());
    out.Int(FormatVersion);
    out.Int(static_cast<uint64_t>(body.out.size()));
    out.Int(Checksum(body.out));
    out.out.insert(out.out.end(), body.out.begin(), body.out.end());
    return SavedState{std::move(out.out), ""};
}

std::string CheckState(std::span<const uint8_t> bytes) {
    Entries entries;
    std::string error = ParseEntries(bytes, entries);
    // Checks the frame and then every entry, changing nothing in the game.
    return error.empty() ? CheckEntries(entries) : error;
}

std::optional<StateSummary> ReadStateSummary(std::span<const uint8_t> bytes, std::string* error) {
    Entries entries;
    std::string problem = ParseEntries(bytes, entries);
    if (problem.empty()) problem = CheckEntries(entries);
    if (!problem.empty()) {
        if (error) *error = problem;
        return std::nullopt;
    }
    StateSummary summary;
    // CheckEntries has confirmed that these three entries exist and that savedAt holds exactly
    // eight bytes, so at() and the unchecked read cannot fail.
    Reader(entries.at(std::string(SavedAtEntry))).Int(summary.savedAt);
    const std::span<const uint8_t> place = entries.at(std::string(PlaceEntry));
    summary.place.assign(place.begin(), place.end());
    const std::span<const uint8_t> thumbnail = entries.at(std::string(ThumbnailEntry));
    summary.thumbnail.assign(thumbnail.begin(), thumbnail.end());
    return summary;
}

std::string LoadState(CTellur2View& view, Host& host, std::span<const uint8_t> bytes) {
    Entries entries;
    std::string error = ParseEntries(bytes, entries);
    if (error.empty()) error = CheckEntries(entries);
    // The files are restored before any value is set, so a failed file write leaves the view as it
    // was.
    if (error.empty()) error = RestoreFiles(view, entries);
    if (!error.empty()) return error;

    // Everything was checked: from here on every value fits its field.
    for (const Field* field : StateFields()) {
        const std::span<const uint8_t> payload = entries.at(std::string(ValuePrefix) + field->name);
        if (field->text)
            field->setText(view, std::string(payload.begin(), payload.end()));
        else
            field->setNumber(view, *DecodeNumber(*field, payload));
    }
    ForEachTable([&](const char* member, auto get) {
        Reader r(entries.at(std::string(TablePrefix) + member));
        // Decode's result is ignored because CheckEntries already decoded the same payload
        // successfully.
        Decode(r, get(view));
    });
    std::vector<TimerRun> timers;
    DecodeTimers(entries.at(std::string(TimersEntry)), timers);
    // Every timer is killed before the saved runs resume, so a timer the state did not hold ends
    // up stopped.
    for (Timer id : Timers) host.KillTimer(id);
    for (const TimerRun& timer : timers) host.ResumeTimer(timer.id, timer.periodMs, timer.dueInMs);

    // The picture as it was saved, not drawn anew: drawing moves the stars.
    host.ShowFrame(Frame{view.screen, view.colorMap, view.lineViews, view.useStretchBlt != 0,
                         std::max(0, host.ClientWidth()), std::max(0, host.ClientHeight())});
    return "";
}

std::string WriteStateFile(const fs::path& file, std::span<const uint8_t> bytes) {
    std::error_code ec;
    // A failure to create the folders is not reported here; the write that follows reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (!WriteFileAtomically(file, bytes))
        return "Could not write the state " + file.string() + ".";
    return "";
}

std::optional<std::vector<uint8_t>> ReadStateFile(const fs::path& file, std::string* error) {
    std::error_code ec;
    // The size check refuses a large file before any read. If the size query itself fails, the
    // read below still applies the limit.
    const uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > MaxStateBytes) {
        if (error) *error = file.string() + " is too large to be a saved state.";
        return std::nullopt;
    }
    // One byte past the limit is read, so a file that grew after the size check is still caught as
    // too large.
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(file, 0, MaxStateBytes + 1);
    if (!bytes || bytes->size() > MaxStateBytes) {
        if (error)
            *error = bytes ? file.string() + " is too large to be a saved state."
                           : "Could not read " + file.string() + ".";
        return std::nullopt;
    }
    return bytes;
}

std::string PlaceOf(const CTellur2View& view) {
    // The introduction, demonstration, title menu and ending name only themselves. Every other
    // mode describes where the player is.
    switch (view.GameMode) {
    case Mode::Introduction:
    case Mode::Demonstration:
        return "Introduction";
    case Mode::TitleMenu:
        return "Title menu";
    case Mode::Ending:
        return "The ending";
    default:
        break;
    }
    const std::string& code = view.player.location;
    std::string place;
    if (view.InSpace()) {
        place = "Space, sector " + std::to_string(view.xeno) + "-" + std::to_string(view.yako) +
                "-" + std::to_string(view.zabo);
    } else {
        switch (KindOf(code)) {
        case LocationKind::Surface:
            place = "Surface " + code + " at " + std::to_string(view.player.x) + ", " +
                    std::to_string(view.player.y);
            if (view.PromptState == Prompt::Flight) place += ", flying";
            break;
        case LocationKind::Settlement:
            place = (IsTown(code) ? "Town " : IsCastle(code) ? "Castle " : "Village ") + code;
            break;
        case LocationKind::Dungeon:
            // Levels are stored from 0 and shown from 1, so a dungeonLevel of 0 reads "level 1".
            place = (IsTower(code) ? "Tower " : "Dungeon ") + code + ", level " +
                    std::to_string(view.dungeonLevel + 1);
            break;
        case LocationKind::None:
            place = "Place " + code;
            break;
        }
    }
    // A dead player's place keeps its full description, after "Dead: ".
    if (view.GameMode == Mode::Dead) place = "Dead: " + place;
    return place;
}
