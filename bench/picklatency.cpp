// Pick latency as the user sees it: the probe presses a running Tintora's
// pick shortcut through XTest and watches the screen, from the key's release
// to (a) the magnifier window mapped and (b) the first change of the screen's
// pixels in a small square around the pointer (the loupe drawn).
//
//   tintora_picklatency LABEL=COMBINATION...   (e.g. new=ctrl+alt+p base=ctrl+alt+o)
//
// Each LABEL is one Tintora already running with COMBINATION recorded for
// foregroundColor. Waits until every combination is grabbed, then presses
// each once (the first pick after start), then three warm-up presses each
// and 20 measured ones, the programs taking turns; Escape closes every
// magnifier. bench/pick-latency.sh starts the programs on a private X server.

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Warm-up presses are run like the others, but their results are discarded.
constexpr int warmUps = 3;
constexpr int presses = 20;
// Side of the watched square in pixels: centred on the pointer, it spans x 388 to 411 and y 288 to
// 311.
constexpr int square = 24; // watched around the pointer
constexpr int pointerX = 400;
constexpr int pointerY = 300;
// A pick is polled every 0.3 ms and abandoned 2 s after the key release; the same 2 s bounds the
// wait for the screen to clear.
constexpr auto pollInterval = std::chrono::microseconds(300);
constexpr auto giveUpAfter = std::chrono::milliseconds(2000);

// Shared by every helper; main sets all three before any helper is called.
xcb_connection_t *connection;
xcb_window_t root;
xcb_key_symbols_t *keySymbols;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// A round trip: the input-focus reply comes back only after the server has handled every earlier
// request, and the reply is freed unread.
void sync() { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

// Returns the first keycode the keysym maps to, or 0 when none does, and frees the array from the
// key-symbols table.
xcb_keycode_t keycodeOf(xcb_keysym_t keysym)
{
    xcb_keycode_t *codes = xcb_key_symbols_get_keycode(keySymbols, keysym);
    const xcb_keycode_t code = codes ? codes[0] : 0;
    free(codes);
    return code;
}

struct Combination {
    std::vector<xcb_keycode_t> modifiers;
    uint16_t modifierMask = 0;
    xcb_keycode_t key = 0;
};

std::optional<Combination> parseCombination(const std::string &text)
{
    Combination combination;
    size_t start = 0;
    // Splits on '+'; the loop runs while start ≤ size so the part after the last '+' is read, e.g.
    // "ctrl+alt+p" gives ctrl, alt and p, then start becomes size+1. An empty part, from a
    // trailing '+' or empty text, is rejected.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('+', start), text.size());
        const std::string part = text.substr(start, end - start);
        start = end + 1;
        if (part == "ctrl") {
            combination.modifiers.push_back(keycodeOf(0xffe3));
            combination.modifierMask |= XCB_MOD_MASK_CONTROL;
        } else if (part == "alt") {
            combination.modifiers.push_back(keycodeOf(0xffe9));
            combination.modifierMask |= XCB_MOD_MASK_1;
        } else if (part == "shift") {
            combination.modifiers.push_back(keycodeOf(0xffe1));
            combination.modifierMask |= XCB_MOD_MASK_SHIFT;
        } else if (part.size() == 1 && part[0] >= 'a' && part[0] <= 'z') {
            // For a lowercase letter the keysym value is its character code; a second letter
            // replaces the first.
            combination.key = keycodeOf(xcb_keysym_t(part[0]));
        } else {
            return std::nullopt;
        }
    }
    // Modifiers alone, or a letter with no keycode, leave key at 0 and are refused.
    if (!combination.key)
        return std::nullopt;
    return combination;
}

// Whether another client holds the combination (a grab of our own fails).
bool isGrabbed(const Combination &combination)
{
    // Tries the same passive grab on the root window; X refuses a second grab of an identical key
    // and mask, so an error means another client holds it. On success the trial grab is released
    // and synced.
    xcb_generic_error_t *error = xcb_request_check(
        connection, xcb_grab_key_checked(connection, 0, root, combination.modifierMask, combination.key,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    if (error) {
        free(error);
        return true;
    }
    xcb_ungrab_key(connection, combination.key, root, combination.modifierMask);
    sync();
    return false;
}

void fakeKey(uint8_t type, xcb_keycode_t code)
{
    xcb_test_fake_input(connection, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Presses the combination; returns when its release has gone to the server.
void press(const Combination &combination)
{
    // Modifiers go down before the key and come up after it in reverse order.
    for (xcb_keycode_t modifier : combination.modifiers)
        fakeKey(XCB_KEY_PRESS, modifier);
    fakeKey(XCB_KEY_PRESS, combination.key);
    // The sync makes the server handle the press before the release is sent.
    sync();
    fakeKey(XCB_KEY_RELEASE, combination.key);
    for (auto modifier = combination.modifiers.rbegin(); modifier != combination.modifiers.rend(); ++modifier)
        fakeKey(XCB_KEY_RELEASE, *modifier);
    xcb_flush(connection);
}

std::vector<uint8_t> pixelsAroundPointer()
{
    // Reads the square in Z-pixmap format with every plane; a failed request yields an empty
    // vector.
    xcb_get_image_reply_t *reply = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, pointerX - square / 2, pointerY - square / 2,
                      square, square, ~0u),
        nullptr);
    std::vector<uint8_t> pixels;
    if (reply) {
        const uint8_t *data = xcb_get_image_data(reply);
        pixels.assign(data, data + xcb_get_image_data_length(reply));
    }
    free(reply);
    return pixels;
}

// Drains the events; whether an override-redirect window (the magnifier) was
// mapped or unmapped among them.
struct Seen {
    bool mapped = false;
    bool unmapped = false;
};

Seen drainEvents()
{
    Seen seen;
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        // Masking off the top bit treats events delivered by SendEvent as ordinary ones of their
        // type; map notifications of top-level windows arrive because main selected substructure
        // notify on the root.
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_MAP_NOTIFY && reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
            seen.mapped = true;
        if (type == XCB_UNMAP_NOTIFY)
            seen.unmapped = true;
        free(event);
    }
    return seen;
}

struct Pick {
    double mapped = NAN;
    double drawn = NAN;
};

Pick measureOnePick(const Combination &combination, const Combination &escape)
{
    // Each pick starts with the pointer moved to the watched point, 50 ms to settle, stale events
    // drained and a snapshot of the square taken as the unchanged screen.
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, pointerX, pointerY, 0);
    sync();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    drainEvents();
    const std::vector<uint8_t> before = pixelsAroundPointer();

    press(combination);
    const Clock::time_point released = Clock::now();
    Pick pick;
    // Polls until both signs have a time or 2 s have passed since the release; a sign not seen
    // stays NaN.
    while (std::isnan(pick.drawn) || std::isnan(pick.mapped)) {
        if (std::isnan(pick.mapped) && drainEvents().mapped)
            pick.mapped = msSince(released);
        if (std::isnan(pick.drawn) && pixelsAroundPointer() != before)
            pick.drawn = msSince(released);
        if (Clock::now() - released > giveUpAfter)
            break;
        std::this_thread::sleep_for(pollInterval);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    press(escape);
    // Closed: the screen shows what it showed before.
    const Clock::time_point closing = Clock::now();
    while (pixelsAroundPointer() != before && Clock::now() - closing < giveUpAfter)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // After the square matches the snapshot again (or 2 s pass), 250 ms more and a drain keep the
    // events from closing out of the next pick.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    drainEvents();
    return pick;
}

// One running program's results: its first pick after start, the times of kept picks that gave
// both signs, and a count of those that did not.
struct Series {
    std::string label;
    Combination combination;
    Pick first;
    std::vector<double> mapped;
    std::vector<double> drawn;
    int missed = 0;
};

// The value below which `share` of the values lie (nearest rank).
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    // Nearest rank: rank = ceil(share × n), clamped to 1..n; of 20 values share 0.9 gives rank 18,
    // index 17. An empty list gives NaN.
    const size_t rank = size_t(std::ceil(share * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the two middle values: of 20, indices 9 and 10.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "pick-latency: cannot reach the X server\n");
        return 1;
    }
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    root = screen->root;
    keySymbols = xcb_key_symbols_alloc(connection);
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);

    std::vector<Series> series;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        // An argument without '=' or with a combination that does not parse ends the run with
        // status 2; the label is whatever precedes the first '='.
        const auto combination = equals == std::string::npos ? std::nullopt
                                                             : parseCombination(argument.substr(equals + 1));
        if (!combination) {
            std::fprintf(stderr, "usage: %s LABEL=COMBINATION... (e.g. new=ctrl+alt+p)\n", argv[0]);
            return 2;
        }
        series.push_back({argument.substr(0, equals), *combination, {}, {}, {}, 0});
    }
    if (series.empty()) {
        std::fprintf(stderr, "usage: %s LABEL=COMBINATION... (e.g. new=ctrl+alt+p)\n", argv[0]);
        return 2;
    }
    const Combination escape{{}, 0, keycodeOf(0xff1b)};

    // Programs are waited for one after another, each for up to 60 s, polling the grab every 20
    // ms.
    for (const Series &program : series) {
        const Clock::time_point start = Clock::now();
        while (!isGrabbed(program.combination)) {
            if (Clock::now() - start > std::chrono::seconds(60)) {
                std::fprintf(stderr, "pick-latency: %s never grabbed its shortcut\n", program.label.c_str());
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Started programs settle (fonts, tray) before the first pick.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    for (Series &program : series)
        program.first = measureOnePick(program.combination, escape);
    // Programs take turns inside each round, so 23 rounds give each of them 3 discarded presses
    // and 20 kept ones.
    for (int round = 0; round < warmUps + presses; ++round) {
        for (Series &program : series) {
            const Pick pick = measureOnePick(program.combination, escape);
            if (round < warmUps)
                continue;
            // A press missing either time counts as missed and is added to neither list, so both
            // lists keep the same length.
            if (std::isnan(pick.drawn) || std::isnan(pick.mapped)) {
                ++program.missed;
                continue;
            }
            program.mapped.push_back(pick.mapped);
            program.drawn.push_back(pick.drawn);
        }
    }

    std::printf("Key release to magnifier mapped / loupe drawn (%dx%d, %d presses after %d warm-up, taking turns; "
                "ms, median and 90th percentile):\n",
                screen->width_in_pixels, screen->height_in_pixels, presses, warmUps);
    int status = 0;
    for (const Series &program : series) {
        std::printf("  %-6s mapped %5.1f (p90 %5.1f)  drawn %5.1f (p90 %5.1f)  first pick: mapped %5.1f drawn %5.1f",
                    program.label.c_str(), median(program.mapped), percentile(program.mapped, 0.9),
                    median(program.drawn), percentile(program.drawn, 0.9), program.first.mapped, program.first.drawn);
        // Any missed press makes the exit status 1; a program with no kept times prints nan for
        // its figures.
        if (program.missed) {
            std::printf("  (%d presses never drawn)", program.missed);
            status = 1;
        }
        std::printf("\n");
    }
    xcb_key_symbols_free(keySymbols);
    xcb_disconnect(connection);
    return status;
}
