/*
 * Checks the routine that sums a stretch of plain moves up to the first command. The vector form
 * is compared with the scalar form on random stretches, and SumPlain is then checked against sums
 * worked out by hand. The comparison is skipped where the processor offers no vector form.
 */
#include "model/stitch/StitchWord.h"
#include "model/stitch/ValidationKernel_p.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace validation_kernel;

TEST(ValidationKernel, VectorFormMatchesTheScalarForm)
{
    const PlainKernel vector = VectorKernel();
    if (!vector)
        GTEST_SKIP() << "no vector form on this processor";

    std::mt19937 rng(5);
    std::uniform_int_distribution<int> mx(-127, 127), my(-128, 127), percent(0, 99);
    for (int round = 0; round < 300; ++round) {
        // Around the vector, chunk and block sizes, and past the largest block (4096 words) with
        // the largest biased bytes; a command now and then, or none before the end.
        const int p = percent(rng);
        const std::size_t length = p < 30 ? std::size_t(percent(rng))
            : p < 70                      ? std::size_t(rng() % 600)
                                          : std::size_t(rng() % 12000);
        // Patterns 2 and 3 both mean random moves, so about half the rounds use them. In pattern
        // 0, 11999 words give 1523873 on each axis, far more than 16 bits can hold.
        const int pattern = percent(rng) % 4;
        const bool command = percent(rng) < 60;
        SCOPED_TRACE(
            testing::Message() << "length " << length << " pattern " << pattern << (command ? " then a command" : ""));
        const std::size_t size = length + (command ? 1 : 0);
        // The buffer has exactly the size of the span, so a vector load past the last word leaves
        // the allocation.
        const auto words = std::make_unique<WORD[]>(size);
        for (std::size_t i = 0; i < length; ++i) {
            switch (pattern) {
            case 0:
                words[i] = MakeMove(127, 127);
                break;
            case 1:
                words[i] = MakeMove(-127, -128);
                break;
            default:
                // A y byte of 0x80 is a move, not a command.
                words[i] = MakeMove(mx(rng), percent(rng) < 5 ? -128 : my(rng));
            }
        }
        if (command)
            words[length] = MakeCommand(STITCH_CMD_JUMP);
        const std::span<const WORD> span(words.get(), size);
        const tagPlainSum expected = SumPlainScalar(span);
        const tagPlainSum actual = vector(span);
        // The scalar form is the yardstick, so its own count is checked against the known length
        // first.
        ASSERT_EQ(expected.count, length);
        EXPECT_EQ(actual.count, expected.count);
        EXPECT_EQ(actual.dx, expected.dx);
        EXPECT_EQ(actual.dy, expected.dy);
    }
}

TEST(ValidationKernel, StopsBeforeTheFirstCommand)
{
    std::vector<WORD> words(100, MakeMove(-3, 2));
    words[70] = MakeCommand(0x20);
    const tagPlainSum sum = SumPlain(words);
    // The 70 moves before the command add up to 70 * -3 = -210 and 70 * 2 = 140.
    EXPECT_EQ(sum.count, 70u);
    EXPECT_EQ(sum.dx, -210);
    EXPECT_EQ(sum.dy, 140);
    EXPECT_EQ(SumPlain(std::span(words).subspan(70)).count, 0u);
}
