/*
 * Translates a program's handles into open files in two steps: a byte in the PSP gives an index
 * into Table_, and the entry there holds the device or host handle. Several handles may share an
 * entry, and Users counts them, so the host file is closed with the last one. Reset fills the
 * table of the PSP it is given, while the other methods find theirs through ddCurrentPsp.
 */
#include "machine/dos_files.h"

#include "machine/memory_map.h"
#include "machine/service_call.h"

namespace {

constexpr uint8_t kUnused = 0xFF;
constexpr uint16_t kHandleTable = 0x18;

}  // namespace

void TDosFiles::Reset(uint16_t psp) {
  CloseAll();
  // The order matters, as the bytes in standard are indexes into this list. CON starts with three
  // users because handles 0, 1 and 2 all point to it.
  Table_ = {{TDosDevice::Con, -1, TDriveAccess::ReadWrite, 3},
            {TDosDevice::Nul, -1, TDriveAccess::ReadWrite, 1},
            {TDosDevice::Prn, -1, TDriveAccess::Write, 1}};
  uint32_t table = Linear(psp, kHandleTable);
  const uint8_t standard[] = {0, 0, 0, 1, 2};
  for (uint16_t h = 0; h < kHandles; ++h) Memory_.SetByte(table + h, h < 5 ? standard[h] : kUnused);
}

void TDosFiles::CloseAll() {
  for (auto& file : Table_)
    if (file.Handle >= 0) Files_.Close(file.Handle);
  Table_.clear();
}

uint32_t TDosFiles::Slot(uint16_t handle) const {
  return Linear(Memory_.Word(DosData(ddCurrentPsp)), kHandleTable) + handle;
}

uint8_t TDosFiles::EntryOf(uint16_t handle) const { return handle < kHandles ? Memory_.Byte(Slot(handle)) : kUnused; }

TOpenFile* TDosFiles::Get(uint16_t handle) {
  uint8_t entry = EntryOf(handle);
  // The byte comes from the program's own memory, so it can hold any value and is checked before
  // use. The pointer returned lasts only until Add or Reset changes Table_.
  if (entry >= Table_.size() || Table_[entry].Users == 0) return nullptr;
  return &Table_[entry];
}

uint16_t TDosFiles::FreeHandle(uint16_t& handle) const {
  for (handle = 0; handle < kHandles; ++handle)
    if (EntryOf(handle) == kUnused) return 0;
  return deTooManyFiles;
}

uint16_t TDosFiles::Add(const TOpenFile& file, uint16_t& handle) {
  if (uint16_t error = FreeHandle(handle)) {
    if (file.Handle >= 0) Files_.Close(file.Handle);
    return error;
  }
  // A free entry is reused and none is ever moved, since the handle tables refer to entries by
  // index.
  size_t entry = 0;
  while (entry < Table_.size() && Table_[entry].Users > 0) ++entry;
  if (entry == Table_.size()) Table_.emplace_back();
  Table_[entry] = file;
  Table_[entry].Users = 1;
  Memory_.SetByte(Slot(handle), static_cast<uint8_t>(entry));
  return 0;
}

uint16_t TDosFiles::Close(uint16_t handle) {
  TOpenFile* file = Get(handle);
  if (!file) return deInvalidHandle;
  Memory_.SetByte(Slot(handle), kUnused);
  if (--file->Users == 0 && file->Handle >= 0) {
    Files_.Close(file->Handle);
    // Keeps CloseAll from closing the same host handle a second time.
    file->Handle = -1;
  }
  return 0;
}

uint16_t TDosFiles::Duplicate(uint16_t handle, uint16_t& copy) {
  TOpenFile* file = Get(handle);
  if (!file) return deInvalidHandle;
  if (uint16_t error = FreeHandle(copy)) return error;
  ++file->Users;
  Memory_.SetByte(Slot(copy), EntryOf(handle));
  return 0;
}

uint16_t TDosFiles::ForceDuplicate(uint16_t handle, uint16_t target) {
  TOpenFile* file = Get(handle);
  if (!file || target >= kHandles) return deInvalidHandle;
  // Without this the Close below could close the very file that is to be shared.
  if (target == handle) return 0;
  if (Get(target)) Close(target);
  ++file->Users;
  Memory_.SetByte(Slot(target), EntryOf(handle));
  return 0;
}
