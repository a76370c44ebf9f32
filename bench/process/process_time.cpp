// Times a whole program run as a shell would run it, with standard input and output in files:
//
//   tovi-process-time RUNS INPUT OUTPUT PROGRAM [ARGUMENT...]
//
// Runs PROGRAM RUNS times and prints "best MS median MS cpu MS": the best and the median wall
// time from just before the process is made until it has been waited for, and the mean CPU
// time (user + system) the kernel accounted to it. The process is started with posix_spawn, so
// the measurement adds little of its own; a failed run ends the timing with exit code 1.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

double milliseconds(const timeval& t) {
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

// One run: its wall and CPU milliseconds, or a negative wall time when it failed.
std::pair<double, double> runOnce(const char* input, const char* output, char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const auto started = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return {-1.0, 0.0};
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return {-1.0, 0.0};
    const std::chrono::duration<double, std::milli> wall =
        std::chrono::steady_clock::now() - started;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {-1.0, 0.0};
    return {wall.count(), milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime)};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 4 ? std::atoi(argv[1]) : 0;
    if (runs <= 0) {
        std::fprintf(stderr, "usage: tovi-process-time RUNS INPUT OUTPUT PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    std::vector<double> walls;
    double cpu = 0.0;
    for (int i = 0; i < runs; ++i) {
        const auto [wall, cpuTime] = runOnce(argv[2], argv[3], argv + 4);
        if (wall < 0) {
            std::fprintf(stderr, "tovi-process-time: %s failed\n", argv[4]);
            return 1;
        }
        walls.push_back(wall);
        cpu += cpuTime;
    }
    std::sort(walls.begin(), walls.end());
    std::printf("best %.2f median %.2f cpu %.2f\n", walls.front(), walls[walls.size() / 2],
                cpu / runs);
    return 0;
}
