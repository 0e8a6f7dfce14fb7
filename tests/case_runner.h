// An end-to-end case kept as data: a folder under tests/cases/ whose files
// are copied into a fresh run folder, where the built vantelorix runs with
// the fake engine standing in for Astrolog; what it printed, its exit code
// and the files it left are then compared byte for byte with the folder's
// expected/ files. tests/cases/README.md describes the layout.
#ifndef VANTELORIX_TESTS_CASE_RUNNER_H_
#define VANTELORIX_TESTS_CASE_RUNNER_H_

#include <string>
#include <vector>

#include "test_support.h"

/// The names of the case folders in `root`, sorted.
std::vector<std::string> find_cases(const std::string& root);

/// Runs the case in `folder`; returns each way the run differs from the
/// case's expectations, or a fault in the case's own layout. Empty: passed.
std::vector<std::string> check_case(const std::string& folder);

/// The expected console text in the file `path`, "@VERSION@" replaced by the
/// version the programs report.
std::string expected_console_text(const std::string& path);

/// Copies what the case in `folder` starts a run with (everything but
/// expected/, args and stdin) into `dir`.
void copy_case_inputs(const std::string& folder, const TempDir& dir);

#endif  // VANTELORIX_TESTS_CASE_RUNNER_H_
