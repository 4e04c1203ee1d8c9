#pragma once
// The six-step tutorial: the mission panel with "TUTORIAL n/6" and the step's instruction, the
// pointer that walks with the player and turns toward the current step's marker, and the markers,
// each removed once its step is done; during the cash step the pointer turns toward the nearest
// cash piece. The steps are completed elsewhere (a counter entered, a plate served, a table
// cleared, cash picked up, a plate washed, the first table bought): that code stores the step's
// flag and raises canAnim, and the tutorial reads the flags every frame. At the end the mission
// panel is hidden, not removed: it names the next purchase from then on (NextPurchaseMission).

#include <glm/vec3.hpp>
#include <vector>

#include "core/TutorialRequest.h"
#include "platform/Animation.h"
#include "platform/Component.h"
#include "platform/Sequence.h"
#include "platform/UI.h"

class TutorialScript : public engine::Component {
  public:
    static constexpr float kHideWithin = 1.5f;  // the pointer hides this close to its marker
    static constexpr int kMarkers = 5;          // markers of steps 1, 2, 3, 5 and 6
    /// The request to advance the panel by one step (shared with the gameplay that raises it).
    static inline bool& canAnim = TutorialRequest::canAnim;

    std::vector<engine::ObjectRef> _prefabsArrows;  // the step markers
    engine::ObjectRef _ArrowPlayer;                 // the pointer carried with the player
    engine::ObjectRef _player;                      // whom the pointer walks with
    engine::Ref<engine::Label> _textMissionName;
    engine::Ref<engine::Label> _textMission;
    engine::ObjectRef _panelMission;
    engine::Ref<engine::Animator> _animatorTutorial;  // the panel's "Enter" and "Out"
    bool can = false;                                 // running
    int number = 0;                                   // the step shown

    void onStart() override;
    void onStep() override;
    /// Slides the panel out, and in again with the next step's title and instruction.
    engine::Sequence tutorialAnim();
    void fields(engine::FieldVisitor& f) override;
    std::string stateName() const override { return can ? "Step" + std::to_string(number) : "Off"; }

  private:
    bool flag(std::string_view key, int value) const;
    void pointAt(int marker);
    /// During the cash step: toward the nearest cash piece on the floor; hidden when none lies.
    void pointAtCash();
    void pointToward(glm::vec3 goal);
    void destroyMarker(int marker);
    void showMarker(int marker);
    void endTutorial();
};
