/*
 * Gathers each span's peak and curve in one forward pass over the rows. The constructor orders the
 * spans by first row and fixes each span's group size. add_row opens spans as their first row
 * arrives, updates every open span and drops those that end. finish returns the results in the
 * order the spans were given. Rows must arrive in increasing order, since next_ never moves back.
 */
#include "span_powers.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

std::int32_t hundredths(double power) { return static_cast<std::int32_t>(std::llround(power * 100)); }

}  // namespace

SpanGatherer::SpanGatherer(std::vector<RowSpan> spans)
    : spans_(std::move(spans)), powers_(spans_.size()), by_start_(spans_.size()) {
  for (size_t i = 0; i < spans_.size(); ++i) {
    by_start_[i] = i;
    // This is ceil(count / kCurvePoints), but at least 1: a 100-row span gets step 3 and so 34
    // curve points.
    powers_[i].step = std::max<size_t>(1, (spans_[i].count + kCurvePoints - 1) / kCurvePoints);
  }
  std::stable_sort(by_start_.begin(), by_start_.end(), [this](size_t a, size_t b) {
    return spans_[a].first_row < spans_[b].first_row;
  });
}

void SpanGatherer::add_row(size_t row, const std::vector<double>& powers) {
  while (next_ < by_start_.size() && spans_[by_start_[next_]].first_row <= row) {
    size_t i = by_start_[next_++];
    // A span is opened only on exactly its first row. A span with count 0, or one whose first row
    // was never passed in, keeps its default result.
    if (spans_[i].count > 0 && spans_[i].first_row == row) open_.push_back(i);
  }
  size_t kept = 0;
  for (size_t i : open_) {
    const RowSpan& span = spans_[i];
    SpanPowers& out = powers_[i];
    const size_t at = row - span.first_row;
    const double power = span.column < powers.size() ? powers[span.column] : 0;
    // Strictly greater: on a tie the earlier day stays the peak.
    if (at == 0 || power > out.peak_power) {
      out.peak_power = power;
      out.peak_row = row;
    }
    if (at == 0) out.curve.reserve((span.count + out.step - 1) / out.step);
    // Every step rows a new group starts, after the previous group's high is pushed. The span's
    // last row pushes the group still open, however short it is.
    if (at % out.step == 0) {
      if (at > 0) out.curve.push_back(hundredths(out.high));
      out.high = power;
    } else if (power > out.high) {
      out.high = power;
    }
    if (at + 1 == span.count) out.curve.push_back(hundredths(out.high));
    if (at + 1 < span.count) open_[kept++] = i;
  }
  open_.resize(kept);
}

std::vector<SpanPowers> SpanGatherer::finish() { return std::move(powers_); }

std::vector<SpanPowers> gather_spans(const Table& table, std::vector<RowSpan> spans) {
  SpanGatherer gatherer(std::move(spans));
  std::vector<double> powers(table.columns());
  for (size_t row = 0; row < table.rows(); ++row) {
    for (size_t column = 0; column < table.columns(); ++column) {
      powers[column] = table.power(row, column);
    }
    gatherer.add_row(row, powers);
  }
  return gatherer.finish();
}

}  // namespace report
