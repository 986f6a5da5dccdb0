// Animator: transitions by parameters and exit time, triggers, speed, events, standing still, play.
#include <gtest/gtest.h>

#include "engine/animator.hpp"
#include "engine/engine.hpp"
#include "engine/testing/test_engine.hpp"

using namespace eng;
using eng::testing::TestEngine;

namespace {

using Lines = std::vector<std::string>;
using P = AnimatorParameterType;

// Idle ⇄ Walk on a bool, Walk → Run above a speed, any state → Pose on a trigger, Pose back to
// Idle when it has played once.
std::shared_ptr<AnimatorController> model() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Model";
  // "rate" starts at 1, so Walk runs at its plain speed until a test changes it; the other
  // parameters start at zero or false, which leaves a fresh model resting in Idle.
  c->parameters = {{"walking", P::Bool}, {"speed", P::Float}, {"pose", P::Trigger}, {"rate", P::Float, 1}};
  // Event times are fractions of a pass: Walk lasts 0.5 s, so its second Step falls at 0.25 s, and
  // Pose lasts 2 s, so Flash falls at 0.5 s. Walk also names "rate" as the multiplier of its
  // clock.
  c->states = {
      {"Idle", 1, 1, "", true, {}},
      {"Walk", 0.5f, 1, "rate", true, {{0, "Step"}, {0.5f, "Step"}}},
      {"Run", 1, 1, "", true, {}},
      {"Pose", 2, 1, "", false, {{0.25f, "Flash"}, {1, "PoseDone"}}},
  };
  // An empty source state means any state. The last entry has no condition and leaves by exit time
  // alone, after one full pass. Idle to Walk must stay first, because the cross-fade test sets a
  // duration on index 0.
  c->transitions = {
      {"Idle", "Walk", {{"walking", ConditionMode::If}}},
      {"Walk", "Idle", {{"walking", ConditionMode::IfNot}}},
      {"Walk", "Run", {{"speed", ConditionMode::Greater, 2}}},
      {"", "Pose", {{"pose", ConditionMode::If}}},
      {"Pose", "Idle", {}, true, 1},
  };
  c->defaultState = "Idle";
  return c;
}

// Answers the events it knows and writes down every one it is offered.
struct Receiver : Component {
  // Filled before the name is looked up, so it also holds the events this receiver turns down.
  Lines seen;
  std::vector<std::string> knows;
  bool onAnimationEvent(std::string_view function) override {
    seen.emplace_back(function);
    // False means not answered; when no component answers, the animator logs that the event has no
    // receiver.
    return std::find(knows.begin(), knows.end(), function) != knows.end();
  }
};

// Puts one animator with the shared model next to a receiver on a single object. The default state
// can be read as soon as the controller is assigned, before a frame has run.
class AnimatorTest : public ::testing::Test {
protected:
  void SetUp() override {
    GameObject& g = engine.createObject("Dancer");
    receiver = &g.addComponent<Receiver>();
    // Every event of the model is known by default, so no missing-receiver errors are logged
    // unless a test shortens the list.
    receiver->knows = {"Step", "Flash", "PoseDone"};
    anim = &g.addComponent<Animator>();
    anim->controller = model();
  }
  std::string state() { return std::string(anim->currentState()); }

  TestEngine engine;
  Animator* anim = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowBoolFloatAndTriggerConditions) {
  EXPECT_EQ(state(), "Idle");
  engine.frames(3);
  EXPECT_EQ(state(), "Idle");
  anim->setBool("walking", true);
  engine.frames(1);
  EXPECT_EQ(state(), "Walk");
  anim->setFloat("speed", 2);
  engine.frames(2);
  EXPECT_EQ(state(), "Walk") << "Greater is strict";
  anim->setFloat("speed", 2.5f);
  engine.frames(1);
  EXPECT_EQ(state(), "Run");
  anim->setTrigger("pose");
  engine.frames(1);
  EXPECT_EQ(state(), "Pose") << "any-state transitions leave every state";
  EXPECT_FALSE(anim->isTriggerSet("pose")) << "taking the transition consumed the trigger";
  EXPECT_EQ(anim->triggerCount("pose"), 1);
}

TEST_F(AnimatorTest, ExitTimeLeavesAfterOnePassAndNotBefore) {
  anim->play("Pose");
  engine.advance(1.9);  // Pose lasts 2 s
  EXPECT_EQ(state(), "Pose");
  EXPECT_NEAR(anim->normalizedTime(), 0.95f, 0.01f);
  // 2.05 s in total, about 0.05 s past the end of Pose, so Idle's 1 s clock has barely begun.
  engine.advance(0.15);
  EXPECT_EQ(state(), "Idle");
  EXPECT_LT(anim->normalizedTime(), 0.1f) << "the next state starts from its beginning";

  // Below 1 on a looping state, the exit point applies in every pass.
  auto c = std::make_shared<AnimatorController>();
  c->name = "Blink";
  c->states = {{"Open", 1, 1, "", true, {}}, {"Shut", 1, 1, "", false, {}}};
  c->transitions = {{"Open", "Shut", {}, true, 0.5f}};
  // A new controller replaces the running one at once. This one names no default state, so its
  // first state, Open, is entered.
  anim->controller = c;
  EXPECT_EQ(state(), "Open");
  engine.advance(0.45);
  EXPECT_EQ(state(), "Open");
  engine.advance(0.1);
  EXPECT_EQ(state(), "Shut");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
  anim->setTrigger("pose");
  anim->setTrigger("pose");  // setting twice is still one pose
  engine.frames(1);
  EXPECT_EQ(state(), "Pose");
  anim->setTrigger("pose");  // Pose does not interrupt itself: the trigger waits
  engine.advance(1.0);
  EXPECT_EQ(state(), "Pose");
  EXPECT_TRUE(anim->isTriggerSet("pose"));
  engine.advance(1.1);  // back to Idle, then straight into Pose again for the waiting trigger
  EXPECT_EQ(state(), "Pose");
  EXPECT_FALSE(anim->isTriggerSet("pose"));
  // Longer than one whole 2 s pose, so the second Pose has ended as well.
  engine.advance(2.2);
  EXPECT_EQ(state(), "Idle") << "no trigger left";
  // The count goes up with each set, consumed or not: two before the first frame and one during
  // the pose.
  EXPECT_EQ(anim->triggerCount("pose"), 3);
  anim->setTrigger("pose");
  anim->resetTrigger("pose");
  engine.frames(2);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, SpeedParameterScalesTheStateClock) {
  // Without this, Walk's own transition back to Idle would fire as soon as frames run.
  anim->setBool("walking", true);
  anim->play("Walk");  // 0.5 s long
  engine.frames(6);    // 0.1 s
  EXPECT_NEAR(anim->normalizedTime(), 0.2f, 0.002f);
  anim->setFloat("rate", 2);
  engine.frames(6);
  // Six frames are 0.1 s; at double rate that is 0.2 s of a 0.5 s state, so 0.4 is added to the
  // earlier 0.2.
  EXPECT_NEAR(anim->normalizedTime(), 0.6f, 0.002f);
  anim->setFloat("rate", 0);
  engine.frames(30);
  EXPECT_NEAR(anim->normalizedTime(), 0.6f, 0.002f);
}

TEST_F(AnimatorTest, EventsFireInTheFrameTheirTimeIsCrossedAndAgainEachLoop) {
  anim->setBool("walking", true);
  anim->play("Walk");  // Step at 0 and at 0.5, 0.5 s per pass
  std::vector<std::int64_t> stepFrames;
  for (int i = 0; i < 70; ++i) {  // a little over 1.15 s
    std::size_t before = receiver->seen.size();
    engine.frames(1);
    if (receiver->seen.size() > before) stepFrames.push_back(engine.time().frame());
  }
  // Entry (time 0) is in the first frame; then every 0.25 s: 15 frames of 1/60 s.
  EXPECT_EQ(stepFrames, (std::vector<std::int64_t>{1, 15, 30, 45, 60}));
  // 70 frames are about 1.17 s, or 2.33 passes of 0.5 s, so two loops are complete.
  EXPECT_EQ(anim->loopCount(), 2);
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 0);

  // A non-looping state fires its events once; one nobody answers is reported each time.
  receiver->seen.clear();
  receiver->knows = {"PoseDone"};
  anim->setBool("walking", false);  // stay in Idle after the pose
  anim->setTrigger("pose");
  // The pose takes 2 s; the remaining time would show an event firing twice.
  engine.advance(3.0);
  EXPECT_EQ(receiver->seen, (Lines{"Flash", "PoseDone"}));
  EXPECT_EQ(engine.logs().texts(LogLevel::Error), Lines{"AnimationEvent 'Flash' has no receiver"});
}

TEST_F(AnimatorTest, EventHandlersThatThrowAreLoggedAndCountAsReceived) {
  struct Thrower : Component {
    bool onAnimationEvent(std::string_view) override { throw std::runtime_error("bad step"); }
  };
  anim->gameObject().addComponent<Thrower>();
  // The ordinary receiver now refuses Step, so only the throwing component can count as having
  // received it.
  receiver->knows.clear();
  anim->setBool("walking", true);
  anim->play("Walk");
  engine.frames(1);
  EXPECT_TRUE(engine.logs().containsPart("bad step (in animation event 'Step' of Dancer ("));
  EXPECT_FALSE(engine.logs().containsPart("has no receiver"));
}

TEST_F(AnimatorTest, DisabledOrInactiveOrTimeScaleZeroStandsStill) {
  anim->setBool("walking", true);
  anim->play("Walk");
  engine.frames(6);
  const float held = anim->normalizedTime();
  const std::size_t events = receiver->seen.size();

  anim->setEnabled(false);
  // The parameter is stored while the animator stands still, but the transition it allows is not
  // taken until the clock runs again.
  anim->setBool("walking", false);  // would go to Idle
  engine.frames(30);
  EXPECT_EQ(anim->normalizedTime(), held);
  EXPECT_EQ(state(), "Walk");
  anim->setEnabled(true);

  // No frame runs between enabling and this line, so the pending move to Idle cannot slip in
  // between the two cases.
  anim->gameObject().setActive(false);
  engine.frames(30);
  EXPECT_EQ(anim->normalizedTime(), held);
  anim->gameObject().setActive(true);

  engine.time().setScale(0);
  engine.frames(30);
  EXPECT_EQ(anim->normalizedTime(), held);
  EXPECT_EQ(state(), "Walk");
  EXPECT_EQ(receiver->seen.size(), events);

  engine.time().setScale(1);
  // One moving frame is enough to take the transition that has been waiting since "walking" was
  // cleared.
  engine.frames(1);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, PlayJumpsByNameAndKeepsAPlayingStateUnlessTimed) {
  // Run has no conditioned way out except the unset pose trigger, so it holds without any
  // parameters.
  anim->play("Run");
  EXPECT_EQ(state(), "Run");
  engine.frames(30);
  const float t = anim->normalizedTime();
  EXPECT_GT(t, 0.4f);
  anim->play("Run");
  EXPECT_EQ(anim->normalizedTime(), t) << "already playing: left alone";
  anim->play("Run", -1, 0.25f);
  EXPECT_EQ(anim->normalizedTime(), 0.25f);
  anim->play("Nowhere");
  EXPECT_EQ(state(), "Run");
  EXPECT_TRUE(engine.logs().contains("Animator on 'Dancer': play: no state named 'Nowhere' in 'Model'"));

  // Played from a set point, an event sitting exactly there fires.
  anim->play("Pose", 0, 0.25f);
  engine.frames(1);
  // Run carries no events, so nothing else can be in the list.
  EXPECT_EQ(receiver->seen, Lines{"Flash"});
}

TEST_F(AnimatorTest, CrossFadeKeepsBothStatesForItsDuration) {
  auto c = model();
  // The model is built anew for each call, so this change does not reach other tests.
  c->transitions[0].duration = 0.5f;
  anim->controller = c;
  anim->setBool("walking", true);
  engine.frames(15);  // 0.25 s
  EXPECT_EQ(state(), "Walk");
  EXPECT_TRUE(anim->isInTransition());
  EXPECT_EQ(anim->previousState(), "Idle");
  // 0.25 s of a 0.5 s fade is half. Idle keeps running meanwhile, and being 1 s long it reads
  // 0.25.
  EXPECT_NEAR(anim->transitionProgress(), 0.5f, 0.01f);
  EXPECT_NEAR(anim->previousNormalizedTime(), 0.25f, 0.01f);
  // 31 frames in all, about 0.52 s, just past the end of the fade.
  engine.frames(16);
  EXPECT_FALSE(anim->isInTransition());
  EXPECT_EQ(anim->previousState(), "");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnOncePerName) {
  anim->setBool("jumping", true);
  anim->setBool("jumping", false);
  anim->setTrigger("jumping");
  EXPECT_FALSE(anim->getBool("jumping"));
  anim->setFloat("walking", 1);
  anim->setTrigger("nope");
  // Four calls use "jumping", one of them a read, yet only the first is reported.
  EXPECT_EQ(engine.logs().texts(LogLevel::Warning),
            (Lines{"Animator on 'Dancer': setBool: parameter 'jumping' does not exist",
                   "Animator on 'Dancer': setFloat: parameter 'walking' is a Bool, not a Float",
                   "Animator on 'Dancer': setTrigger: parameter 'nope' does not exist"}));
  EXPECT_EQ(anim->triggerCount("nope"), 0);
  anim->setInteger("speed", 3);  // a float: ignored
  EXPECT_EQ(anim->getFloat("speed"), 0);
  EXPECT_TRUE(anim->getBool("pose") == false) << "getBool reads a trigger";
}

TEST(AnimatorController, ValidationNamesControllerMemberAndValue) {
  AnimatorController c;
  c.name = "Broken";
  // The name is declared twice with different types; the later checks go by the first, a Bool,
  // which is why they complain about Float uses of it.
  c.parameters = {{"go", P::Bool}, {"go", P::Float}};
  c.states = {{"A", 0, 1, "go", false, {{1.5f, "Late"}}}};
  c.transitions = {{"A", "B", {{"go", ConditionMode::Greater, 1}}}, {"", "A", {}}};
  c.defaultState = "Z";
  // The order is part of the expectation: parameters, states, the default state, then transitions.
  EXPECT_EQ(validate(c), (Lines{
                             "AnimatorController 'Broken': parameters[1].name: duplicate 'go'",
                             "AnimatorController 'Broken': states[0].length: must be above 0, got 0",
                             "AnimatorController 'Broken': states[0].speedParameter: 'go' is a Bool, not a Float",
                             "AnimatorController 'Broken': states[0].events[0].normalizedTime: must be within 0 … 1, got 1.5",
                             "AnimatorController 'Broken': defaultState: no state named 'Z'",
                             "AnimatorController 'Broken': transitions[0].to: no state named 'B'",
                             "AnimatorController 'Broken': transitions[0].conditions[0].mode: does not apply to the Bool 'go'",
                             "AnimatorController 'Broken': transitions[1]: needs a condition or an exit time",
                         }));
  EXPECT_EQ(validate(*model()), Lines{});

  // An animator given it logs each problem and plays what it can.
  TestEngine engine;
  auto& a = engine.createObject("Doll").addComponent<Animator>();
  a.controller = std::make_shared<AnimatorController>(c);
  // The default state "Z" does not exist, so the first state is used instead.
  EXPECT_EQ(a.currentState(), "A");
  // One error for each of the eight problems listed above.
  EXPECT_EQ(engine.logs().count(LogLevel::Error), 8);
  // Frames run even with a state length of 0, and neither broken transition moves the animator out
  // of A.
  engine.frames(10);
  EXPECT_EQ(a.currentState(), "A");
}

}  // namespace
