/*
 * Runs the compiler over whole files: sources are read in full, parsed into one shared list of
 * topics and compiled together, so a reference can lead into another file. A source that can't be
 * read is reported and passed over, but its entry in diag makes CompileHelp return nothing.
 */
#include "help_build.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "help_compiler.h"
#include "help_source.h"

std::vector<TSourceTopic> ReadHelpSources(const std::vector<std::string>& sources, TDiagnostics& diag) {
  std::vector<TSourceTopic> topics;
  for (const std::string& path : sources) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests in and not text: an empty file sets the fail bit only on text and isn't an error here.
    if (!in) {
      diag.Error(path, 0, "die Datei kann nicht gelesen werden");
      continue;
    }
    ParseHelpSource(path, text.str(), topics, diag);
  }
  return topics;
}

std::optional<std::string> BuildHelpFile(const std::vector<std::string>& sources,
                                         TDiagnostics& diag) {
  const std::vector<TSourceTopic> topics = ReadHelpSources(sources, diag);
  // Compiled even after mistakes in the sources, so that one run also
  // reports the unknown cross references and the duplicates.
  return CompileHelp(topics, diag);
}

bool WriteHelpFile(const std::string& path, const std::string& bytes, TDiagnostics& diag) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails late still shows in the test below.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      diag.Error(path, 0, "die Datei kann nicht geschrieben werden");
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    diag.Error(path, 0, "die Datei kann nicht ersetzt werden");
    return false;
  }
  return true;
}
