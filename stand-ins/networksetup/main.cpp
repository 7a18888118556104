// networksetup stand-in: the part of macOS's networksetup the plug-in uses
// (listing the network services, setting, switching and reading the web,
// secure web and SOCKS proxies of one service), with its state kept in
// "state.json" inside the folder named by NETWORKSETUP_STANDIN_STATE.
//
// Every run appends its arguments (joined by a tab) to "calls.log" in that
// folder. Test modes in the state: "list_delay_ms" and "run_delay_ms" hold
// the listing or each setting run back that long (-1: until killed) before
// it takes the lock; such a run first appends its arguments to "started.log". Runs are serialised by an exclusive file
// lock and the state is replaced atomically, so parallel runs lose no update. It is plain C++ (no Qt), so a run starts
// in about a millisecond, as the real tool does: the plug-in runs it six times per connect.
#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Json = nlohmann::json;

constexpr int kInvalidParameters = 4;

struct ProxyKind
{
    const char *setCommand;
    const char *stateCommand;
    const char *getCommand;
    const char *key;
};

const ProxyKind kProxyKinds[] = {
    {"-setwebproxy", "-setwebproxystate", "-getwebproxy", "web"},
    {"-setsecurewebproxy", "-setsecurewebproxystate", "-getsecurewebproxy", "secureweb"},
    {"-setsocksfirewallproxy", "-setsocksfirewallproxystate", "-getsocksfirewallproxy", "socks"},
};

void print(FILE *stream, const std::string &text)
{
    std::fputs((text + '\n').c_str(), stream);
    std::fflush(stream);
}

int invalidParameters()
{
    print(stdout, "** Error: The parameters were not valid.");
    return kInvalidParameters;
}

Json proxyOff()
{
    return {{"enabled", false}, {"server", ""}, {"port", 0}};
}

Json defaultState()
{
    Json services = Json::array();
    const std::pair<const char *, bool> defaults[] = {{"Wi-Fi", true}, {"Ethernet", true}, {"Bluetooth PAN", false}};
    for (const auto &[name, enabled] : defaults)
        services.push_back({{"name", name},
                            {"enabled", enabled},
                            {"fail", false},
                            {"web", proxyOff()},
                            {"secureweb", proxyOff()},
                            {"socks", proxyOff()}});
    return {{"list_fails", false}, {"services", services}};
}

// Reads a member with a fallback when it is absent or of another kind.
template <typename T>
T value(const Json &object, const char *key, T fallback)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception &) {
        return fallback;
    }
}

int serviceIndex(const Json &services, const std::string &name)
{
    for (size_t i = 0; i < services.size(); ++i)
        if (value<std::string>(services[i], "name", {}) == name)
            return int(i);
    return -1;
}

// Writes a temporary file next to the state, syncs it and renames it over.
bool saveState(const std::string &path, const Json &state)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const std::string text = state.dump(4) + '\n';
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        written += size_t(n);
    }
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced && ::rename(temporary.c_str(), path.c_str()) == 0;
}

bool parsePort(const std::string &text, int &port)
{
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::atoi(text.c_str());
    return port <= 65535;
}

int run(const std::vector<std::string> &args, const std::string &folder)
{
    const std::string statePath = folder + "/state.json";

    {
        std::string line;
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? "\t" : "") + args[i];
        std::ofstream log(folder + "/calls.log", std::ios::app);
        log << line << '\n';
    }

    Json state = defaultState();
    {
        std::ifstream file(statePath);
        if (file) {
            std::stringstream text;
            text << file.rdbuf();
            state = Json::parse(text.str(), nullptr, false);
            if (!state.is_object()) {
                print(stderr, "networksetup: " + statePath + " is not a JSON object");
                return 1;
            }
        }
    }
    if (!state["services"].is_array())
        state["services"] = Json::array();
    Json &services = state["services"];
    const std::string command = args.empty() ? std::string() : args[0];

    if (command == "-listallnetworkservices") {
        if (value<bool>(state, "list_fails", false)) {
            print(stderr, "** Error: Unable to read the network services.");
            return 1;
        }
        print(stdout, "An asterisk (*) denotes that a network service is disabled.");
        for (const Json &service : services)
            print(stdout, (value<bool>(service, "enabled", true) ? "" : "*") + value<std::string>(service, "name", {}));
        return 0;
    }

    for (const ProxyKind &kind : kProxyKinds) {
        if (command == kind.getCommand) {
            if (args.size() != 2)
                return invalidParameters();
            const int index = serviceIndex(services, args[1]);
            if (index < 0)
                return invalidParameters();
            const Json proxy = value<Json>(services[size_t(index)], kind.key, Json::object());
            print(stdout, std::string("Enabled: ") + (value<bool>(proxy, "enabled", false) ? "Yes" : "No") +
                              "\nServer: " + value<std::string>(proxy, "server", {}) + "\nPort: " +
                              std::to_string(value<int>(proxy, "port", 0)) + "\nAuthenticated Proxy Enabled: 0");
            return 0;
        }
        const bool set = command == kind.setCommand;
        const bool switchState = command == kind.stateCommand;
        if (!set && !switchState)
            continue;
        if (args.size() != (set ? 4u : 3u))
            return invalidParameters();
        const int index = serviceIndex(services, args[1]);
        if (index < 0)
            return invalidParameters();
        Json &service = services[size_t(index)];
        if (value<bool>(service, "fail", false))
            return invalidParameters();
        Json proxy = value<Json>(service, kind.key, Json::object());
        if (!proxy.is_object())
            proxy = Json::object();
        if (set) {
            int port = 0;
            if (!parsePort(args[3], port) || args[2].empty())
                return invalidParameters();
            proxy["server"] = args[2];
            proxy["port"] = port;
            proxy["enabled"] = true;
        } else {
            if (args[2] != "on" && args[2] != "off")
                return invalidParameters();
            proxy["enabled"] = args[2] == "on";
        }
        service[kind.key] = proxy;
        if (!saveState(statePath, state)) {
            print(stderr, "networksetup: cannot write " + statePath);
            return 1;
        }
        return 0;
    }

    print(stderr, "networksetup: unknown command " + command);
    return 1;
}

bool makeFolder(const std::string &folder)
{
    std::string partial;
    std::stringstream parts(folder);
    std::string piece;
    if (!folder.empty() && folder[0] == '/')
        partial = "/";
    while (std::getline(parts, piece, '/')) {
        if (piece.empty())
            continue;
        partial += piece + "/";
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat info
    {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The delay the state asks for before this run, in milliseconds; 0 for none,
// -1 for a run that hangs until it is killed.
long delayFor(const std::vector<std::string> &args, const std::string &folder)
{
    std::ifstream file(folder + "/state.json");
    if (!file || args.empty())
        return 0;
    std::stringstream text;
    text << file.rdbuf();
    const Json state = Json::parse(text.str(), nullptr, false);
    const std::string &command = args[0];
    if (command == "-listallnetworkservices")
        return value<long>(state, "list_delay_ms", 0);
    if (command.rfind("-set", 0) == 0)
        return value<long>(state, "run_delay_ms", 0);
    return 0;
}

void holdBack(const std::vector<std::string> &args, const std::string &folder)
{
    const long delay = delayFor(args, folder);
    if (delay == 0)
        return;
    {
        std::string line;
        for (size_t i = 0; i < args.size(); ++i)
            line += (i ? "\t" : "") + args[i];
        std::ofstream log(folder + "/started.log", std::ios::app);
        log << line << '\n';
    }
    if (delay < 0) {
        for (;;)
            ::pause();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
}

} // namespace

int main(int argc, char *argv[])
{
    const char *folderValue = std::getenv("NETWORKSETUP_STANDIN_STATE");
    const std::string folder = folderValue ? folderValue : "";
    if (folder.empty()) {
        print(stderr, "networksetup stand-in: NETWORKSETUP_STANDIN_STATE names no state folder");
        return 1;
    }
    if (!makeFolder(folder)) {
        print(stderr, "networksetup stand-in: cannot create " + folder);
        return 1;
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    holdBack(args, folder);
    // One run at a time: reading, changing and writing the state is one step.
    // flock wakes the next waiter as soon as the lock is released, and the
    // kernel releases it if a run dies.
    const std::string lockPath = folder + "/state.lock";
    const int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0 || ::flock(lockFd, LOCK_EX) != 0) {
        print(stderr, "networksetup stand-in: cannot lock " + folder);
        return 1;
    }
    const int status = run(args, folder);
    ::close(lockFd);
    return status;
}
