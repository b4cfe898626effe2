#pragma once
// The extended attributes of a file: the user's own (user.*), its POSIX
// ACL (system.posix_acl_access), its security labels and capabilities
// (security.*) and, for root, trusted.*. A file that takes another's
// place must carry them, or the save changes who may read it.
#include <string>

// Gives the open file to exactly the extended attributes of the file
// named from: each of from's is set, each that to has and from lacks (an
// ACL the directory gives every new file) is removed. False when one of
// them cannot be read, set or removed; to may then hold some of them.
// A file system without extended attributes has none to copy.
bool CopyExtendedAttributes(const std::string& from, int to);
