/*
 * Polls the stored balance on each step and writes it as plain digits into the label, if one is
 * set.
 */
#include "skins/WardrobeBalance.h"

#include <string>

#include "core/DinheirosScript.h"
#include "platform/Fields.h"

void WardrobeBalance::onStep() {
    if (_amountText) _amountText->text = std::to_string(DinheirosScript::balance(prefs()));
}

void WardrobeBalance::fields(engine::FieldVisitor& f) { f("_amountText", _amountText); }
