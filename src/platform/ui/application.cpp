/*
 * Lets TProgram handle each event first, then answers cmTile and cmCascade by arranging the
 * windows over the desktop's whole extent. Without a desktop both commands are still cleared but
 * arrange nothing.
 */
#include "platform/ui/application.h"

#include "platform/ui/desktop.h"

TApplication::TApplication(const TProgInit& init) : TServices(), TProgram(init) {}

TApplication::~TApplication() = default;

void TApplication::Tile() {
  if (DeskTop) DeskTop->Tile(DeskTop->GetExtent());
}

void TApplication::Cascade() {
  if (DeskTop) DeskTop->Cascade(DeskTop->GetExtent());
}

void TApplication::HandleEvent(TEvent& event) {
  TProgram::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
  }
}
