#pragma once
// The question an advertisement place asks before its advertisement plays: a small panel with a
// Yes and a No button (restaurant/ads.json). The place opens it on zone entry; Yes starts the
// place's advertisement, No only closes it, and a later entry asks again. The player stands
// frozen while it is open.

#include <string_view>

#include "core/Movement.h"
#include "platform/Component.h"

class DesbloquearLugares;

class AdQuestionScript : public engine::Component {
  public:
    engine::ObjectRef _panel;               // the question, hidden until asked
    engine::Ref<Movement> _playerMovement;  // frozen while it is open

    /// Shows the question for this place (the last place asked for owns the answer).
    void ask(DesbloquearLugares& place);
    void answerYes();
    void answerNo();
    std::function<void()> buttonAction(std::string_view name) override;
    void fields(engine::FieldVisitor& f) override;

  private:
    void close();
    engine::Ref<DesbloquearLugares> _place;
};
