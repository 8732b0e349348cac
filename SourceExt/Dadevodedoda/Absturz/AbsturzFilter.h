// AbsturzFilter.h -- the crash report: fatal signals and uncaught exceptions end here, are written into the
// log with the call stack, and leave "MiniDump.dmp" in the per-user folder.
#pragma once

#include <filesystem>

#include "Absturz/Quarn_AbsturzDienste.h"

// Installs the crash filter for the process. The process entry calls it once the log is started; the dump
// goes to benutzerOrdner / "MiniDump.dmp". Handlers installed before stay chained behind it, and the
// process still ends by the signal. Uninstalled again at exit.
void InstalliereAbsturzFilter(const std::filesystem::path& benutzerOrdner);
void EntferneAbsturzFilter();

// The report for one crash; called by the signal handler on the faulting thread.
void AbsturzFilter(const Quarn_AbsturzDienste::Absturz& absturz);

// Writes one line into the log without allocation: inside a report straight into the log file (only on the
// log's owner thread), otherwise through the log as usual. The text is taken literally.
void SchreibeAbsturzZeile(const char* text);

// What the program adds to a report about the work it was doing (the script in its run): called inside the report,
// in the signal handler, only when the log's owner thread crashed. It may only read what was prepared before and
// write lines through SchreibeAbsturzZeile. Null takes it out again.
using AbsturzZusatz = void (*)();
void SetAbsturzZusatz(AbsturzZusatz zusatz);
