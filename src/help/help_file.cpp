#include "help/help_file.h"

#include "help/help_history.h"
#include "platform/term/cp437.h"

void RegisterHelpTypes() {
  RegisterType({kHelpTopicType, &THelpTopic::Load});
  RegisterType({kHelpIndexType, &THelpIndex::Load});
}

std::unique_ptr<THelpTopic> NoHelpTopic() {
  std::string text(1, '\r');  // an empty first line, then the message
  text += ToCp437(" Keine Hilfe verfügbar.");
  auto topic = std::make_unique<THelpTopic>();
  topic->AddParagraph(std::move(text), false);
  return topic;
}

THelpFile::THelpFile(std::unique_ptr<TStream> stream) : Stream_(std::move(stream)) {
  TStream& s = *Stream_;
  s.Seek(0);
  const uint32_t signature = s.GetSize() > 4 ? s.ReadU32() : 0;
  if (signature == kHelpFileSignature) {
    s.Seek(8);
    IndexPos_ = s.ReadI32();
    s.Seek(IndexPos_);
    Index_ = s.GetAs<THelpIndex>();
    // A damaged index is reported through Status; nothing of it is used.
    if (s.Status != stOk) Index_.reset();
  }
  if (!Index_) Index_ = std::make_unique<THelpIndex>();
}

std::unique_ptr<THelpTopic> THelpFile::GetTopic(uint16_t context) {
  context = RecordHelpRequest(context);
  TopicShown_ = true;
  const int32_t position = Index_->Position(context);
  std::unique_ptr<THelpTopic> topic;
  if (position > 0) topic = ReadTopic(position);
  return topic ? std::move(topic) : NoHelpTopic();
}

std::unique_ptr<THelpTopic> THelpFile::ReadTopic(int32_t position) {
  TStream& s = *Stream_;
  if (s.Status != stOk) return nullptr;
  s.Seek(position);
  std::unique_ptr<THelpTopic> topic = s.GetAs<THelpTopic>();
  if (s.Status == stOk) return topic;
  // A damaged record shows what could be read of it; the next topic is
  // read afresh.
  s.Reset();
  if (topic && topic->Paragraphs().empty()) topic.reset();
  return topic;
}
