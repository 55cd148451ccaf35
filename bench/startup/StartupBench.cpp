// Launch-to-first-window time and peak resident memory of the game and of a bare Qt window with a
// menu bar, started alternately on a private Xvfb display. The window is seen by listening for the
// map of a new top-level window on the display's root, so neither program needs any hook; each is
// then closed the way a window manager closes it (WM_DELETE_WINDOW) and its peak memory read from
// the kernel's accounting of the finished child.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A private X server for the whole run.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe failed");
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            throw std::runtime_error("Xvfb did not start (is it installed?)");
        }
        name_ = ":" + number;
        connection_ = xcb_connect(name_.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("cannot connect to Xvfb");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        protocols_ = Atom("WM_PROTOCOLS");
        deleteWindow_ = Atom("WM_DELETE_WINDOW");
        xcb_flush(connection_);
    }

    ~VirtualDisplay()
    {
        if (connection_) {
            xcb_disconnect(connection_);
        }
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return name_; }

    // Waits for a top-level window to be mapped; returns it, or nothing after the timeout.
    std::optional<xcb_window_t> WaitForMappedWindow(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                std::optional<xcb_window_t> window;
                if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                    auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                    if (map->event == root_ && !map->override_redirect) {
                        window = map->window;
                    }
                }
                std::free(event);
                if (window) {
                    return window;
                }
            }
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&fd, 1, 5);
        }
        return std::nullopt;
    }

    // Asks the window's owner to close it, as a window manager's close button does.
    void RequestClose(xcb_window_t window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    void DrainEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            std::free(event);
        }
    }

private:
    xcb_atom_t Atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }

    pid_t pid_ = -1;
    std::string name_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t deleteWindow_ = XCB_ATOM_NONE;
};

struct Launch {
    double seconds = 0;  // from fork to the first map of a top-level window
    double peakMiB = 0;  // the child's peak resident set
    double cpuMs = 0;    // the child's user and system time over its whole run, less sensitive
                         // to other load on the machine than the wall-clock time
    bool cleanExit = false;
};

Launch Start(VirtualDisplay& display, const char* program, const char* directory)
{
    display.DrainEvents();
    Launch result;
    const Clock::time_point start = Clock::now();
    pid_t child = fork();
    if (child == 0) {
        if (chdir(directory) != 0) {
            _exit(126);
        }
        setenv("DISPLAY", display.Name().c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    std::optional<xcb_window_t> window = display.WaitForMappedWindow(start + std::chrono::seconds(20));
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (window) {
        display.RequestClose(*window);
    }
    int status = 0;
    rusage usage{};
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            break;
        }
        usleep(2000);
    }
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_usec) / 1000;
    };
    result.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    result.cleanExit = window && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void StartupGameAgainstBareWindow(benchmark::State& state)
{
    std::optional<VirtualDisplay> display;
    try {
        display.emplace();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    // One unmeasured start of each fills the page cache and fontconfig's caches.
    Start(*display, TARVELLO_GAME, TARVELLO_TABLE);
    Start(*display, TARVELLO_BARE, TARVELLO_TABLE);

    std::vector<double> gameTime, bareTime, gameMemory, bareMemory, gameCpu, bareCpu;
    bool gameFirst = true;
    for (auto _ : state) {
        Launch game, bare;
        if (gameFirst) {
            game = Start(*display, TARVELLO_GAME, TARVELLO_TABLE);
            bare = Start(*display, TARVELLO_BARE, TARVELLO_TABLE);
        } else {
            bare = Start(*display, TARVELLO_BARE, TARVELLO_TABLE);
            game = Start(*display, TARVELLO_GAME, TARVELLO_TABLE);
        }
        gameFirst = !gameFirst;
        if (!game.cleanExit || !bare.cleanExit) {
            state.SkipWithError(!game.cleanExit ? "the game did not show a window and close cleanly"
                                                : "the bare window did not show and close cleanly");
            return;
        }
        state.SetIterationTime(game.seconds);
        gameTime.push_back(game.seconds * 1000);
        bareTime.push_back(bare.seconds * 1000);
        gameMemory.push_back(game.peakMiB);
        bareMemory.push_back(bare.peakMiB);
        gameCpu.push_back(game.cpuMs);
        bareCpu.push_back(bare.cpuMs);
    }
    const double gt = Median(gameTime), bt = Median(bareTime);
    const double gm = Median(gameMemory), bm = Median(bareMemory);
    const double gc = Median(gameCpu), bc = Median(bareCpu);
    state.counters["game_ms"] = gt;
    state.counters["bare_ms"] = bt;
    state.counters["time_ratio"] = gt / bt;
    state.counters["game_MiB"] = gm;
    state.counters["bare_MiB"] = bm;
    state.counters["memory_ratio"] = gm / bm;
    state.counters["game_cpu_ms"] = gc;
    state.counters["bare_cpu_ms"] = bc;
    std::printf("median of %zu alternated starts: game %.1f ms to its window, %.1f MiB peak, %.1f ms CPU; "
                "bare window %.1f ms, %.1f MiB, %.1f ms CPU (time %+.1f%%, memory %+.1f%%, CPU %+.1f%%)\n",
                gameTime.size(), gt, gm, gc, bt, bm, bc, (gt / bt - 1) * 100, (gm / bm - 1) * 100, (gc / bc - 1) * 100);
}

}  // namespace

BENCHMARK(StartupGameAgainstBareWindow)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
