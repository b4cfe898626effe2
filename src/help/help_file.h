#pragma once
// Reading VARNO.HLP: the header with its signature, the index, and topics
// by context number. The file is only ever read.
#include <cstdint>
#include <memory>

#include "help/help_index.h"
#include "help/help_topic.h"
#include "platform/ui/stream.h"

// "FBHF" read as a little-endian 32-bit number.
inline constexpr uint32_t kHelpFileSignature = 0x46484246;
// Header: signature, length of the file minus 8, offset of the index.
inline constexpr int32_t kHelpHeaderSize = 12;

// Registers the topic and index records with the stream; once at start-up,
// before any help file is opened. Registering again does no harm.
void RegisterHelpTypes();

// The built-in topic that says that no help is available.
std::unique_ptr<THelpTopic> NoHelpTopic();

class THelpFile {
 public:
  // Takes the stream over and reads the header and the index. A file
  // without the signature counts as one without topics. Errors stay in the
  // stream's Status for the caller to check (a damaged index also counts).
  explicit THelpFile(std::unique_ptr<TStream> stream);

  // A new topic for context (or for the previous one, hcPrevTopic), after
  // entering the request into the history. A context that the file lacks,
  // or a topic record of which nothing could be read, gives NoHelpTopic().
  std::unique_ptr<THelpTopic> GetTopic(uint16_t context);

  TStream& Stream() { return *Stream_; }
  const THelpIndex& Index() const { return *Index_; }
  int32_t IndexPos() const { return IndexPos_; }
  // Set by the first topic request.
  bool TopicShown() const { return TopicShown_; }

 private:
  std::unique_ptr<THelpTopic> ReadTopic(int32_t position);

  std::unique_ptr<TStream> Stream_;
  std::unique_ptr<THelpIndex> Index_;
  int32_t IndexPos_ = kHelpHeaderSize;
  bool TopicShown_ = false;
};
