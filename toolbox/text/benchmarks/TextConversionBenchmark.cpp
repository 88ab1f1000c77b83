// Throughput of the converters on 1 MB of text: iconv code pages, our own
// Mac tables, and the way back.
#include "toolbox/text/UnicodeConverter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr size_t kTextSize = 1 << 20;

// The converter is created once, outside the timed loop, so the loop measures conversion alone.
// Each pass converts the whole buffer again from its start.
void DecodeToUnicode(benchmark::State& state, TextEncoding encoding)
{
    std::vector<UInt8> text(kTextSize);
    // Letters A to Z, with every seventh byte raised by 0x80: i = 0 gives 0xC1, i = 1 gives 0x42
    // and i = 7 gives 0xC8, so bytes from both halves of the page are decoded.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = UInt8(0x41 + i % 26 + (i % 7 == 0 ? 0x80 : 0));
    std::vector<UniChar> output(kTextSize);
    TextToUnicodeInfo info = nullptr;
    CreateTextToUnicodeInfoByEncoding(encoding, &info);
    for (auto _ : state) {
        ByteCount read = 0;
        ByteCount written = 0;
        // DoNotOptimize uses the returned status, which keeps the compiler from dropping the call.
        benchmark::DoNotOptimize(ConvertFromTextToUnicode(info, ByteCount(text.size()), text.data(),
                                                          kUnicodeUseFallbacksMask, 0, nullptr, nullptr, nullptr,
                                                          ByteCount(output.size() * 2), &read, &written,
                                                          output.data()));
    }
    DisposeTextToUnicodeInfo(&info);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize));
}

void EncodeFromUnicode(benchmark::State& state, TextEncoding encoding)
{
    std::vector<UniChar> text(kTextSize);
    // One unit in five is U+00E9: i = 0 and i = 5 give it, while i = 1 gives 'b'.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = UniChar(i % 5 == 0 ? 0x00E9 : 0x61 + i % 26); // some characters a Greek page lacks
    std::vector<UInt8> output(kTextSize * 2);
    UnicodeToTextInfo info = nullptr;
    CreateUnicodeToTextInfoByEncoding(encoding, &info);
    for (auto _ : state) {
        ByteCount read = 0;
        ByteCount written = 0;
        benchmark::DoNotOptimize(ConvertFromUnicodeToText(info, ByteCount(text.size() * 2), text.data(),
                                                          kUnicodeUseFallbacksMask, 0, nullptr, nullptr, nullptr,
                                                          ByteCount(output.size()), &read, &written, output.data()));
    }
    DisposeUnicodeToTextInfo(&info);
    // The rate counts input bytes, two per UniChar here against one per character in
    // DecodeToUnicode, so at equal rates this direction handles half as many characters.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kTextSize * 2));
}

// The second argument becomes the suffix of the benchmark's name, the third is passed on as
// encoding.
BENCHMARK_CAPTURE(DecodeToUnicode, WindowsLatin1_iconv, kTextEncodingWindowsLatin1);
BENCHMARK_CAPTURE(DecodeToUnicode, MacRoman_iconv, kTextEncodingMacRoman);
BENCHMARK_CAPTURE(DecodeToUnicode, MacGreek_table, kTextEncodingMacGreek);
BENCHMARK_CAPTURE(EncodeFromUnicode, MacRoman_iconv, kTextEncodingMacRoman);
BENCHMARK_CAPTURE(EncodeFromUnicode, MacGreek_table_with_fallbacks, kTextEncodingMacGreek);

} // namespace
