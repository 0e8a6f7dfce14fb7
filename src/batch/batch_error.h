// What ends a batch before any chart is computed: a template, list or
// output folder it cannot use. Thrown only to unwind the batch to
// batch_main, which writes "vantelorix-batch: " and what() on standard error
// and exits with the usage error's code.
#ifndef VANTELORIX_BATCH_BATCH_ERROR_H_
#define VANTELORIX_BATCH_BATCH_ERROR_H_

#include <stdexcept>

namespace vantelorix {

struct BatchError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace vantelorix

#endif  // VANTELORIX_BATCH_BATCH_ERROR_H_
