// The scripts the report's page carries inline: the charting library,
// installed at set-up from the npm registry (package.json at the top of the
// repository), and the time map that draws with it. Both are compiled in
// from files the build reads, so the page needs no network and the
// repository holds no copy of the library.
#ifndef VANTELORIX_REPORT_PAGE_SCRIPTS_H_
#define VANTELORIX_REPORT_PAGE_SCRIPTS_H_

namespace report {

// Apache ECharts (node_modules/echarts/dist/echarts.min.js), its licence
// notice included.
const char* charting_library_script();

// report/time_map.js.
const char* time_map_script();

}  // namespace report

#endif  // VANTELORIX_REPORT_PAGE_SCRIPTS_H_
