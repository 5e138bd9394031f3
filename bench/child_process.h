#pragma once

// Figures of a cold process: the work runs in a forked child, which writes its report back
// through a pipe, so page faults, resident memory and first-use costs are those of a fresh start.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <type_traits>

namespace bench {

// `work` returns the report (plain data) or none when it could not do its work.
template <class Report, class Work>
std::optional<Report> InChild(Work work) {
  static_assert(std::is_trivially_copyable_v<Report>);
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(ends[0]);
    std::optional<Report> report = work();
    const bool ok =
        report && write(ends[1], &*report, sizeof(Report)) == static_cast<ssize_t>(sizeof(Report));
    _exit(ok ? 0 : 2);
  }
  close(ends[1]);
  Report report{};
  const bool got = read(ends[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!got) return std::nullopt;
  return report;
}

// Resident memory now, in MiB.
inline double ResidentMiB() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The highest resident memory of this process so far, in MiB.
inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace bench
