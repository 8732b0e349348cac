// PlattformShell.cpp -- handing addresses to the desktop's opener without a shell in between.
#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <vector>

#include "PlattformSystem.h"

extern char** environ;

namespace
{
std::mutex gSperre;
std::vector<pid_t> gOffene;

void RaeumeAuf()
{
    std::erase_if(gOffene, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}
} // namespace

int PlattformSystem::OeffneMitShell(const std::string& adresse)
{
    std::lock_guard<std::mutex> lock(gSperre);
    RaeumeAuf();
    // The address is one argument as it stands: no shell parses it, so quotes, blanks or ';' in it stay text.
    std::string programm = "xdg-open";
    std::string argument = adresse;
    char* argumente[] = {programm.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, programm.c_str(), nullptr, nullptr, argumente, environ);
    if (fehler == 0)
        gOffene.push_back(pid);
    return fehler;
}
