#include "staff/CallWashDishes.h"

#include <algorithm>

#include "dining/ClientGeneral.h"
#include "staff/HiredAgent.h"
#include "staff/NPCWashDishes.h"

namespace {

engine::ObjectRef tablePoint(const engine::Ref<ClientGeneral>& table) {
    return table ? engine::ObjectRef(&table->sceneObject()) : engine::ObjectRef();
}

}  // namespace

void CallWashDishes::callNpc(int numberTable) {
    if (numberTable < 0 || numberTable >= static_cast<int>(CliScript.size())) return;
    for (std::size_t i = 0; i < npcsDishes.size(); ++i) {
        NPCWashDishes* dishwasher = staff::shownAgent(npcsDishes[i]);
        if (dishwasher && dishwasher->isSearching()) {
            dishwasher->sendTo(tablePoint(CliScript[numberTable]));
            return;
        }
        // Reaching a shown, busy last entry queues the table; a missing or hidden one drops it.
        if (i + 1 == npcsDishes.size() && dishwasher)
            clientesList.push_back(CliScript[numberTable]);
    }
}

void CallWashDishes::removePlateTable(int numberTable) {
    if (numberTable < 0 || numberTable >= static_cast<int>(CliScript.size())) return;
    const auto found = std::find(clientesList.begin(), clientesList.end(), CliScript[numberTable]);
    if (found != clientesList.end()) clientesList.erase(found);
}

void CallWashDishes::onStep() {
    if (clientesList.empty()) return;
    for (const auto& entry : npcsDishes) {
        NPCWashDishes* dishwasher = staff::shownAgent(entry);
        if (dishwasher && dishwasher->isSearching()) {
            dishwasher->sendTo(tablePoint(clientesList.front()));
            clientesList.erase(clientesList.begin());
            return;
        }
    }
}

void CallWashDishes::fields(engine::FieldVisitor& f) {
    f("CliScript", CliScript);
    f("npcsDishes", npcsDishes);
    f("clientesList", clientesList);
}
