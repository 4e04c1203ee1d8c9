/*
 * Keeps waiter jobs in two parallel lists, clientesList for the table and counterTransformList for
 * the counter, where one index is one job. callNpcWaiter appends to both, removePlateTable erases
 * the same place in both, and onStep has assign take the front of both, so the two must stay equal
 * in length. Table numbers are indices into CliScript, which onStart writes into the tables
 * themselves.
 */
#include "staff/CallPlateGarcom.h"

#include <algorithm>
#include <optional>

#include "dining/ClientGeneral.h"
#include "platform/Log.h"
#include "staff/HiredAgent.h"
#include "staff/Rooms.h"
#include "staff/WaiterScript.h"

namespace {

template <class T>
bool inRange(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void CallPlateGarcom::onStart() {
    if (CounterTransform.size() < ClientGeneral::kFoodKinds)
        log().error("CallPlateGarcom on " + sceneObject().path() +
                    ": CounterTransform needs a counter point per food kind");
    // Empty slots are skipped but still count, so each table's number stays its index.
    for (std::size_t i = 0; i < CliScript.size(); ++i)
        if (CliScript[i]) CliScript[i]->numberTransform = static_cast<int>(i);
}

void CallPlateGarcom::callNpcWaiter(int numberTable, int numberplate) {
    if (npcsWaiter.empty()) return;
    // Both numbers are checked before either list grows, so a bad one cannot leave half a job
    // behind.
    if (!inRange(CliScript, numberTable) || !inRange(CounterTransform, numberplate)) return;
    counterTransformList.push_back(CounterTransform[numberplate]);
    clientesList.push_back(CliScript[numberTable]);
}

void CallPlateGarcom::removePlateTable(int numberTable) {
    if (!inRange(CliScript, numberTable)) return;
    // Finds the table's oldest job only; a second job of the same table stays queued.
    const auto found = std::find(clientesList.begin(), clientesList.end(), CliScript[numberTable]);
    if (found == clientesList.end()) return;
    // The offset is taken before the erase, which invalidates the iterator.
    const auto at = found - clientesList.begin();
    clientesList.erase(found);
    counterTransformList.erase(counterTransformList.begin() + at);
}

void CallPlateGarcom::onStep() {
    if (clientesList.empty()) return;
    const ClientGeneral* table = clientesList.front().get();
    if (WaiterScript* waiter =
            staff::firstIdleFor(npcsWaiter, table ? &table->sceneObject() : nullptr,
                                [](const WaiterScript& w) { return w.isFree(); }))
        assign(*waiter);
}

void CallPlateGarcom::assign(WaiterScript& waiter) {
    const engine::ObjectRef counter = counterTransformList.front();
    // The food kind is the counter's place in CounterTransform; the last match wins.
    std::optional<int> foodKind;
    // If places 1 and 4 hold the same point, 4 is sent; with no match foodKind stays empty.
    for (std::size_t i = 0; i < CounterTransform.size(); ++i)
        if (CounterTransform[i] == counter) foodKind = static_cast<int>(i);
    counterTransformList.erase(counterTransformList.begin());
    // Read before the erase, after which the front would be the next job's table.
    ClientGeneral* table = clientesList.front().get();
    clientesList.erase(clientesList.begin());
    waiter.sendTo(counter, foodKind, table ? &table->sceneObject() : nullptr);
}

void CallPlateGarcom::fields(engine::FieldVisitor& f) {
    f("CliScript", CliScript);
    f("CounterTransform", CounterTransform);
    f("npcsWaiter", npcsWaiter);
    f("clientesList", clientesList);
    f("counterTransformList", counterTransformList);
}
