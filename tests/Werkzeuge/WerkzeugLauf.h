// WerkzeugLauf.h -- a tool of tools/ run as its own program, as the build and the generators run it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct WerkzeugLauf
{
    int status = 0;
    std::string ausgabe;
};

// Runs the program with the arguments and collects what it writes to both outputs in the file ausgabe.
inline WerkzeugLauf FuehreWerkzeugAus(const char* programm, const std::vector<std::string>& argumente,
                                      const std::filesystem::path& ausgabe)
{
    std::vector<char*> argv{const_cast<char*>(programm)};
    for (const std::string& argument : argumente)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        if (!freopen(ausgabe.c_str(), "w", stderr) || dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
            _exit(121);
        execv(programm, argv.data());
        _exit(122);
    }
    WerkzeugLauf lauf;
    waitpid(pid, &lauf.status, 0);
    std::ifstream datei(ausgabe);
    std::stringstream text;
    text << datei.rdbuf();
    lauf.ausgabe = text.str();
    return lauf;
}
