/*
 * callNpc tries to send a table at once and may queue it when that fails; onStep then retries the
 * front of clientesList, and removePlateTable takes a waiting table out. Both sending paths choose
 * through staff::firstIdleFor with the same searching test.
 */
#include "staff/CallWashDishes.h"

#include <algorithm>

#include "dining/ClientGeneral.h"
#include "staff/HiredAgent.h"
#include "staff/NPCWashDishes.h"
#include "staff/Rooms.h"

namespace {

// Gives an empty point for an empty table entry instead of dereferencing it.
engine::ObjectRef tablePoint(const engine::Ref<ClientGeneral>& table) {
    return table ? engine::ObjectRef(&table->sceneObject()) : engine::ObjectRef();
}

bool searching(const NPCWashDishes& dishwasher) { return dishwasher.isSearching(); }

}  // namespace

void CallWashDishes::callNpc(int numberTable) {
    if (numberTable < 0 || numberTable >= static_cast<int>(CliScript.size())) return;
    const engine::ObjectRef table = tablePoint(CliScript[numberTable]);
    // The queue is not consulted here, so a new table can be served ahead of those already
    // waiting.
    if (NPCWashDishes* dishwasher = staff::firstIdleFor(npcsDishes, table.get(), searching)) {
        dishwasher->sendTo(table);
        return;
    }
    // With nobody searching a shown last entry queues the table; a missing or hidden one drops it.
    if (!npcsDishes.empty() && staff::shownAgent(npcsDishes.back()))
        clientesList.push_back(CliScript[numberTable]);
}

void CallWashDishes::removePlateTable(int numberTable) {
    if (numberTable < 0 || numberTable >= static_cast<int>(CliScript.size())) return;
    // callNpc does not test for duplicates, so a table may wait twice; one call removes just its
    // oldest entry.
    const auto found = std::find(clientesList.begin(), clientesList.end(), CliScript[numberTable]);
    if (found != clientesList.end()) clientesList.erase(found);
}

void CallWashDishes::onStep() {
    if (clientesList.empty()) return;
    const engine::ObjectRef table = tablePoint(clientesList.front());
    if (NPCWashDishes* dishwasher = staff::firstIdleFor(npcsDishes, table.get(), searching)) {
        dishwasher->sendTo(table);
        // Erased only after a send, so the front table keeps its place while nobody is searching.
        clientesList.erase(clientesList.begin());
    }
}

void CallWashDishes::fields(engine::FieldVisitor& f) {
    f("CliScript", CliScript);
    f("npcsDishes", npcsDishes);
    f("clientesList", clientesList);
}
