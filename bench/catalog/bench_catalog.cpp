// Catalog decoding against a plain JSON parse of the same bytes, at 100, 1,000 and 10,000
// entries. Figures are per entry (items_per_second), so a flat cost shows as a flat rate.
#include "catalog/catalog.h"
#include "catalog/catalogstore.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A realistic entry: most optional fields present, a few notes, one entry in 50 broken.
QByteArray makeCatalog(int entries)
{
    QByteArray json = R"({"schema": 1, "apps": [)";
    for (int i = 0; i < entries; ++i) {
        if (i)
            json += ',';
        const QByteArray n = QByteArray::number(i);
        const QByteArray size = i % 50 == 49 ? "12.5" : QByteArray::number(10'000'000 + i);
        json += R"({"id": "product-)" + n + R"(", "name": "Product )" + n + R"(", "pluginName": "Tavuri Product )" + n
            + R"(", "tagline": "One line that says what it does.", "requires": "Premiere Pro 2024 or later",)"
            + R"( "version": "1.)" + n + R"(.0", "released": "2026-11-20", "beta": false,)"
            + R"( "download": "../products/p)" + n + R"(/Product.dmg", "size": )" + size
            + R"(, "sha256": "5A21D44542141F93E26C3FF02057EBB6CC691C812897409F157DCAA27D629422",)"
            + R"( "icon": "../products/p)" + n + R"(/icon.png", "notes": ["First line.", "Second line."]})";
    }
    json += "]}";
    return json;
}

void decode(benchmark::State &state)
{
    const QByteArray json = makeCatalog(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        QList<CatalogApp> apps = CatalogStore::decode(json);
        benchmark::DoNotOptimize(apps);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * json.size());
}

void plainParse(benchmark::State &state)
{
    const QByteArray json = makeCatalog(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(json);
        benchmark::DoNotOptimize(document);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * json.size());
}

} // namespace

BENCHMARK(decode)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
