/*
 * Watches the agent's remaining path each step and, once it is within 0.15, clears goToTable
 * before stopping the agent and calling figureArrived(), so one walk reports its arrival only
 * once.
 */
#include "dining/GetCloseTableClient.h"

#include "dining/ClientScript.h"
#include "platform/Fields.h"

void GetCloseTableClient::destroyThis() { sceneObject().destroy(); }

void GetCloseTableClient::onStart() {
    navNPC = sceneObject().get<engine::NavAgent>();
    goToTable = true;
}

void GetCloseTableClient::onStep() {
    if (!goToTable || !navNPC || navNPC->remainingDistance() > kArrivalDistance) return;
    goToTable = false;
    navNPC->resetPath();
    if (clientScript) clientScript->figureArrived();
}

void GetCloseTableClient::fields(engine::FieldVisitor& f) {
    f("clientScript", clientScript);
    f("goToTable", goToTable);
}
