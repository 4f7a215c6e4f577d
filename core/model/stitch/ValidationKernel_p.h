#pragma once
// The inner loop of validation: the total move of a stretch of plain stitch words. Every design
// that is read, copied or re-centred is validated, so the loop has a vector form for processors
// that offer AVX2; both forms give identical results.

#include "system/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace validation_kernel {

struct tagPlainSum {
    std::size_t count = 0; // plain words at the start
    std::int64_t dx = 0; // their total move
    std::int64_t dy = 0;
};

// Each sums the plain words at the start of words, stopping before the first command.
using PlainKernel = tagPlainSum (*)(std::span<const WORD> words);

tagPlainSum SumPlain(std::span<const WORD> words);
tagPlainSum SumPlainScalar(std::span<const WORD> words);
// Null where the processor or the build has no AVX2.
PlainKernel VectorKernel();

} // namespace validation_kernel
