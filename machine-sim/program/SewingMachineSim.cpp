// sewing-machine-sim: a simulated embroidery machine served as a device socket, for end-to-end
// runs of the link library and the programs that use it.
//
//   sewing-machine-sim [--runtime FOLDER] [--name NAME] [--machine-id ID]
//                      [--storage1 FOLDER] [--storage2 FOLDER] [--no-usb-drive]
//
// Commands on standard input, one a line, each answered on standard output:
//   plug        -> "plugged" (or "failed")
//   unplug      -> "unplugged"
//   violations  -> "violations N": requests that broke into another connection's sequence
//   quit        (or the end of input) ends the program.

#include "machine-sim/Machine.h"
#include "machine-sim/SocketServer.h"
#include "system/Paths.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: sewing-machine-sim [--runtime FOLDER] [--name NAME] [--machine-id ID]"
                         " [--storage1 FOLDER] [--storage2 FOLDER] [--no-usb-drive]\n");
    return 2;
}

// The folder of the running executable, read from the /proc/self/exe link rather than from
// argv[0], which need not hold a path. If the link cannot be read the current folder stands in.
// Both calls take ec, so a failure here does not throw.
std::filesystem::path programFolder()
{
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path(ec) : self.parent_path();
}

// std::endl flushes, so a program reading through a pipe gets each answer at once instead of when
// a buffer fills.
void say(const std::string& line)
{
    std::cout << line << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    std::string name = "sim0";
    std::filesystem::path runtime;
    std::filesystem::path storage1;
    std::filesystem::path storage2;
    int machineId = -1;
    bool usbDrive = true;
    // An option that needs a value but comes last, such as a final "--name", finds hasValue false,
    // matches no branch and ends in the usage text.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-usb-drive") {
            usbDrive = false;
        } else if (arg == "--name" && hasValue) {
            name = argv[++i];
        } else if (arg == "--runtime" && hasValue) {
            runtime = argv[++i];
        } else if (arg == "--storage1" && hasValue) {
            storage1 = argv[++i];
        } else if (arg == "--storage2" && hasValue) {
            storage2 = argv[++i];
        } else if (arg == "--machine-id" && hasValue) {
            const std::string_view v = argv[++i];
            // The whole text must be a number: "12x" stops at the x and is refused. The range 0 to
            // 255 keeps the later cast to BYTE from changing the value, so 300 is refused instead
            // of becoming 44.
            const auto r = std::from_chars(v.data(), v.data() + v.size(), machineId);
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || machineId < 0 || machineId > 255)
                return usage();
        } else {
            return usage();
        }
    }

    auto paths = platform::Paths::fromEnvironment(programFolder());
    if (!paths) {
        if (runtime.empty()) {
            std::fprintf(stderr, "sewing-machine-sim: no runtime folder\n");
            return 1;
        }
        // Without usable paths from the environment, a default Paths is enough as long as
        // --runtime supplies the runtime folder. When both exist, --runtime wins.
        paths.emplace();
    }
    if (!runtime.empty())
        paths->runtime = runtime;
    platform::setProcessPaths(*paths);

    auto machine = std::make_shared<machine_sim::Machine>();
    // -1 marks an option that was not given, which leaves the machine with its own id.
    if (machineId >= 0)
        machine->setMachineId(BYTE(machineId));
    machine->setUsbDrive(usbDrive);
    // Folders are attached before the plug, so no client can connect to a machine whose storage is
    // not set up yet.
    if (!storage1.empty() && !machine->storage(1)->backBy(storage1)) {
        std::fprintf(stderr, "sewing-machine-sim: cannot use %s\n", storage1.c_str());
        return 1;
    }
    if (!storage2.empty() && !machine->storage(2)->backBy(storage2)) {
        std::fprintf(stderr, "sewing-machine-sim: cannot use %s\n", storage2.c_str());
        return 1;
    }

    machine_sim::SocketServer server(machine, name);
    if (!server.plug()) {
        std::fprintf(stderr, "sewing-machine-sim: cannot serve %s\n", server.socketPath().c_str());
        return 1;
    }
    // Printed only once the socket is served, so a parent process may connect as soon as it has
    // read this line.
    say("ready " + server.socketPath().string());

    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "plug") {
            say(server.plug() ? "plugged" : "failed");
        } else if (line == "unplug") {
            server.unplug();
            say("unplugged");
        } else if (line == "violations") {
            say("violations " + std::to_string(machine->violationCount()));
        } else if (line == "quit") {
            break;
        } else if (!line.empty()) {
            // An empty line gets no answer, so it must not be counted when pairing commands with
            // answers.
            say("unknown " + line);
        }
    }
    // Reached after quit and after the end of input, also when an unplug command has already come.
    server.unplug();
    return 0;
}
