/*
 * Checks how the event queue turns raw terminal input into events. Each test injects input into a
 * memory terminal, then pulls the resulting events one by one through Next. Double clicks are
 * timed by the terminal's own clock, which the test moves forward by hand.
 */
#include "platform/ui/event_queue.h"

#include <gtest/gtest.h>

#include "platform/term/memory_terminal.h"

namespace {

class EventQueueTest : public ::testing::Test {
 protected:
  TEvent Next() {
    TEvent e;
    Queue.Wait(e, 50);
    return e;
  }
  // Queue holds the address of Term, so Term must be declared first: it is then built before the
  // queue and destroyed after it.
  TMemoryTerminal Term{80, 25};
  TEventQueue Queue{&Term};
};

TEST_F(EventQueueTest, DoubleClickNeedsTheSamePlaceAndQuickness) {
  struct TCase {
    int SecondX;
    uint64_t PauseMs;
    bool Double;
  };
  const TCase cases[] = {
      {5, 100, true},
      {6, 100, false},                                // moved
      {5, TEventQueue::kDoubleClickMs + 1, false},     // too slow
  };
  for (const TCase& c : cases) {
    // A long pause keeps the first click of a case from pairing with the last click of the case
    // before.
    Term.AdvanceClock(10000);
    Term.Click(5, 5);
    EXPECT_EQ(Next().What, evMouseDown);
    EXPECT_EQ(Next().What, evMouseUp);
    Term.AdvanceClock(c.PauseMs);
    Term.Click(c.SecondX, 5);
    TEvent down = Next();
    ASSERT_EQ(down.What, evMouseDown);
    EXPECT_EQ(down.Mouse.DoubleClick, c.Double) << c.SecondX << " " << c.PauseMs;
    EXPECT_EQ(Next().What, evMouseUp);
  }
  // After a double click, a third quick click is a single one again.
  Term.AdvanceClock(10000);
  for (bool expected : {false, true, false}) {
    Term.Click(5, 5);
    EXPECT_EQ(Next().Mouse.DoubleClick, expected);
    EXPECT_EQ(Next().What, evMouseUp);
  }
}

TEST_F(EventQueueTest, HeldButtonRepeatsAndMovesAreReported) {
  Term.InjectMouse(3, 4, mbLeftButton);
  EXPECT_EQ(Next().What, evMouseDown);
  // Without this the empty input would count as its end and release the button before it could
  // repeat.
  Term.EndWhenDry = false;
  // Nothing before the delay, then a repeat every interval.
  TEvent e = Next();
  // The limit makes a missing repeat fail the test instead of hanging it.
  int waits = 0;
  while (e.What == evNothing && waits++ < 100) e = Next();
  EXPECT_EQ(e.What, evMouseAuto);
  EXPECT_EQ(e.Mouse.Where, (TPoint{3, 4}));
  Term.InjectMouse(7, 4, mbLeftButton);
  TEvent move = Next();
  EXPECT_EQ(move.What, evMouseMove);
  EXPECT_EQ(move.Mouse.Buttons, mbLeftButton);
  // When the input ends for good the button is let go.
  Term.EndWhenDry = true;
  TEvent up = Next();
  EXPECT_EQ(up.What, evMouseUp);
  EXPECT_EQ(up.Mouse.Where, (TPoint{7, 4}));
}

TEST_F(EventQueueTest, KeysWheelAndResize) {
  Term.InjectKey(kbAltX, kbAltShift);
  Term.InjectWheel(2, 9, false);
  Term.InjectResize(100, 40);
  TEvent key = Next();
  EXPECT_EQ(key.What, evKeyDown);
  EXPECT_EQ(key.KeyDown.KeyCode, kbAltX);
  EXPECT_EQ(key.KeyDown.ControlKeyState, kbAltShift);
  TEvent wheel = Next();
  EXPECT_EQ(wheel.What, evMouseWheel);
  EXPECT_EQ(wheel.Mouse.Buttons, mbWheelDown);
  // A resize comes out of the queue as no event; it is a flag that TakeResize reads and clears.
  EXPECT_EQ(Next().What, evNothing);
  EXPECT_TRUE(Queue.TakeResize());
  EXPECT_FALSE(Queue.TakeResize());
  EXPECT_EQ(Term.Width(), 100);
}

}  // namespace
