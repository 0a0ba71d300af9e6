// The Claude Code reader's hot paths: the search for usage lines in a chunk, the parse of one usage
// line and the summary over a week of records. The whole-folder figures come from plinvar-usage-scan.

#include "Zorbel/tools/aiusage/ClaudeLogReader.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray usageLine(int n) {
    return R"({"parentUuid":"d1b6","type":"assistant","message":{"id":"msg_)" + QByteArray::number(n) +
           R"(","role":"assistant","content":[{"type":"text","text":")" + QByteArray(400, 'x') +
           R"("}],"usage":{"input_tokens":12,"cache_creation_input_tokens":3000,"cache_read_input_tokens":40000,"output_tokens":700}},"requestId":"req_)" +
           QByteArray::number(n) + R"(","timestamp":"2026-12-18T10:00:00.123Z"})";
}

void BM_ParseUsageLine(benchmark::State& state) {
    const QByteArray line = usageLine(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(ClaudeLogReader::parseRecord(line));
    state.SetBytesProcessed(state.iterations() * line.size());
}
BENCHMARK(BM_ParseUsageLine);

void BM_SplitChunk(benchmark::State& state) {
    // A mebibyte of bulky tool-result lines with one usage line in twelve.
    QByteArray chunk;
    for (int n = 0; chunk.size() < ClaudeLogReader::chunkBytes; ++n)
        chunk +=
            (n % 12 == 0 ? usageLine(n) : R"({"type":"user","content":")" + QByteArray(4000, 'y') + "\"}") +
            '\n';
    for (auto _ : state) {
        ClaudeLogReader::LineSplitter splitter("\"usage\"");
        int lines = 0;
        splitter.feed(chunk, [&](QByteArrayView) { ++lines; });
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * chunk.size());
}
BENCHMARK(BM_SplitChunk);

void BM_SummarizeWeek(benchmark::State& state) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<ClaudeLogReader::Entry> entries;
    const qint64 start = now.toMSecsSinceEpoch() - ClaudeLogReader::weekSeconds * 1000 + 1000;
    for (int i = 0; i < 40'000; ++i)
        entries.push_back({start + qint64(i) * 15'000, 1000 + i % 700});
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (auto _ : state)
        benchmark::DoNotOptimize(ClaudeLogReader::summarize(entries, now, zone));
}
BENCHMARK(BM_SummarizeWeek);

} // namespace
