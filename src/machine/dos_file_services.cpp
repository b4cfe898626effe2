/*
 * Carries out the DOS calls on directories, files, handles and device information, with the
 * arguments taken from the program's registers and memory. Calls that take a path resolve it
 * through PathAt, have Drive_ turn it into a host name and leave the work to Drive_.Files(). Calls
 * on a handle look up its entry in Files_ first, and reads and writes then go to ReadFile and
 * WriteFile, which choose between console, NUL, printer and host file. A negative count from those
 * two means that the outcome already stands in the call, so the caller has to leave without
 * reporting success. The path calls collect their error in one variable and report it at the end.
 */
#include <cerrno>
#include <vector>

#include "machine/dos.h"
#include "machine/memory_map.h"
#include "platform/dos/dos_error.h"
#include "platform/dos/printer_port.h"

namespace {

enum : uint8_t { faReadOnly = 0x01, faDirectory = 0x10, faArchive = 0x20 };
// The line DOS reads for console input by handle, CR LF included.
constexpr size_t kConsoleLine = 126;
// How long a write waits for a printer that takes nothing.
constexpr int kPrinterStallMs = 2000;

// Takes the negative errno that the host operations return. The cases listed here are settled
// before the general translation: a directory that still has entries (ENOTEMPTY), for instance,
// becomes access denied.
uint16_t DosError(long negativeErrno) {
  switch (-negativeErrno) {
    case EEXIST: case ENOTEMPTY: case EISDIR: case EROFS: case EBUSY: return deAccessDenied;
    case EMFILE: case ENFILE: return deTooManyFiles;
    default: return static_cast<uint16_t>(DosErrorFromErrno(static_cast<int>(-negativeErrno)));
  }
}

// Bit 7 tells a device from a file. For a file the low bits hold the drive, counted from 0 for A:,
// and bit 6 stays set until the first write: 0x42 for an unwritten file on C:, 0x02 afterwards.
uint16_t DeviceInformation(const TOpenFile& file) {
  switch (file.Device) {
    case TDosDevice::Con: return 0x80D3;  // device, console input and output, special
    case TDosDevice::Nul: return 0x8084;
    case TDosDevice::Prn: return 0xA0C0;
    default: return static_cast<uint16_t>(2 | (file.Written ? 0 : 0x40));  // drive C:, written yet
  }
}

}  // namespace

bool TDos::PathAt(uint32_t address, bool wildcards, TDosPath& path, TServiceCall& call) {
  // The limit lies above the 128 characters ResolveDosPath accepts, so a name that is too long is
  // refused there and not cut to a shorter, valid one.
  std::vector<uint8_t> bytes = Memory_.ZeroTerminated(address, 256);
  uint16_t error = ResolveDosPath(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                  CurrentDirectory(), wildcards, path);
  // The error is reported here, so callers just return on false.
  if (error) call.Fail(error);
  return error == 0;
}

// Returns the bytes placed in to, 0 at the end of the input, or a negative value once the call
// holds the reason.
long TDos::ReadFile(TOpenFile& file, uint8_t* to, size_t count, TServiceCall& call) {
  switch (file.Device) {
    case TDosDevice::Con: {
      // A console line is handed out over as many reads as the program needs. If "ABCDE" is typed
      // and 4 bytes are asked for, pending holds 7 bytes with CR LF, "ABCD" is returned and
      // "E\r\n" waits for the next read, which then asks for no new line.
      std::string& pending = Console_.PendingInput();
      if (pending.empty()) {
        std::string line;
        // Two places stay free for CR LF, which leaves 124 characters to type. On false, pending
        // is still empty, so a later read starts with a new line.
        if (!Console_.ReadLine(kConsoleLine - 2, true, line, call)) return -1;
        pending = line + "\r\n";
      }
      size_t n = std::min(count, pending.size());
      std::copy(pending.begin(), pending.begin() + static_cast<long>(n), to);
      pending.erase(0, n);
      return static_cast<long>(n);
    }
    case TDosDevice::Nul:
    case TDosDevice::Prn: return 0;
    case TDosDevice::None: break;
  }
  // Checked against the mode the program opened the file with; devices have returned before this
  // point.
  if (file.Access == TDriveAccess::Write) {
    call.Fail(deAccessDenied);
    return -1;
  }
  call.Outside = true;
  long n = Drive_.Files().Read(file.Handle, to, count);
  if (n < 0) call.Fail(DosError(n));
  return n;
}

long TDos::WriteFile(TOpenFile& file, const uint8_t* from, size_t count, TServiceCall& call) {
  switch (file.Device) {
    case TDosDevice::Con:
      for (size_t i = 0; i < count; ++i) {
        // Tested ahead of each character, so a break stops a long output midway; what came before
        // it is already on the screen.
        if (Console_.BreakWaiting(call)) return -1;
        Console_.Write(from[i]);
      }
      return static_cast<long>(count);
    case TDosDevice::Nul: return static_cast<long>(count);
    case TDosDevice::Prn: {
      call.Outside = true;
      int error = PrinterPort().Open();
      // Whatever goes wrong at the printer, the program sees access denied.
      if (!error) error = PrinterPort().Write(reinterpret_cast<const char*>(from), count, kPrinterStallMs);
      if (error) {
        call.Fail(deAccessDenied);
        return -1;
      }
      return static_cast<long>(count);
    }
    case TDosDevice::None: break;
  }
  if (file.Access == TDriveAccess::Read) {
    call.Fail(deAccessDenied);
    return -1;
  }
  call.Outside = true;
  // Set before the outcome is known: a write that fails also clears the "not written" bit in
  // DeviceInformation.
  file.Written = true;
  // In DOS a write of zero bytes sets the end of the file at the current position, hence Truncate.
  long n = count ? Drive_.Files().Write(file.Handle, from, count) : Drive_.Files().Truncate(file.Handle);
  if (n < 0) call.Fail(DosError(n));
  return n;
}

void TDos::Directories(TServiceCall& call) {
  TRegisters& r = call.R;
  if (r.AH() == 0x47) {
    // Drive 0 means the current drive and 3 means C:, which are the same here.
    if (r.DL() != 0 && r.DL() != 3) {
      call.Fail(deInvalidDrive);
      return;
    }
    std::string dir = CurrentDirectory();
    // The extra byte is the terminating zero; the root gives an empty string, so just the zero is
    // written.
    Memory_.Write(Linear(r.DS, r.SI()), dir.c_str(), dir.size() + 1);
    r.SetAX(0x0100);
    call.Succeed();
    return;
  }
  TDosPath path;
  if (!PathAt(Linear(r.DS, r.DX()), false, path, call)) {
    // ResolveDosPath reports a bad last component as file not found, but for directory calls that
    // component is a directory too, so the code is changed to path not found.
    if (r.AX() == deFileNotFound) r.SetAX(dePathNotFound);
    return;
  }
  std::string host;
  uint16_t error = 0;
  switch (r.AH()) {
    case 0x39:
      error = Drive_.ForNew(path, host);
      // Comes after ForNew, whose own error takes precedence over the one for a device name.
      if (!error && path.Device != TDosDevice::None) error = deAccessDenied;
      if (!error) {
        call.Outside = true;
        if (long e = Drive_.Files().MakeDirectory(host)) error = DosError(e);
      }
      break;
    case 0x3A: {
      TDosPath currentPath;
      // The stored directory has no leading "\"; with one added it resolves from the root. Both
      // sides are then lists of capitals, so "c:\kurs\teil1" is recognised when the current
      // directory is "KURS\TEIL1".
      ResolveDosPath("\\" + CurrentDirectory(), "", false, currentPath);
      if (path.Components.empty()) error = deAccessDenied;
      else if (currentPath.Components == path.Components) error = deCurrentDirectory;
      else error = Drive_.Directory(path.Components, host);
      if (!error) {
        call.Outside = true;
        if (long e = Drive_.Files().RemoveDirectory(host)) error = DosError(e);
      }
      break;
    }
    case 0x3B:
      error = Drive_.Directory(path.Components, host);
      if (!error) {
        std::string dir = JoinDosPath(path.Components);
        // The field must hold the terminating zero as well, so a name of exactly ddCurrentDirSize
        // characters is already too long.
        if (dir.size() >= ddCurrentDirSize) error = dePathNotFound;
        else Memory_.Write(DosData(ddCurrentDir), dir.c_str(), dir.size() + 1);
      }
      break;
  }
  if (error) call.Fail(error);
  else call.Succeed();
}

void TDos::Files(TServiceCall& call) {
  TRegisters& r = call.R;
  TDosPath path;
  if (!PathAt(Linear(r.DS, r.DX()), false, path, call)) return;
  std::string host;
  TDriveFacts facts;
  uint16_t error = 0;
  switch (r.AH()) {
    case 0x3C:
    case 0x3D: {
      TOpenFile file;
      file.Device = path.Device;
      // Create gives both directions. Open takes the low three bits of AL and ignores the sharing
      // bits above them: 0x42 gives 2, read and write. Values 3 to 7 also fall to ReadWrite, but
      // are refused by the next test.
      file.Access = r.AH() == 0x3C ? TDriveAccess::ReadWrite
                    : (r.AL() & 7) == 0 ? TDriveAccess::Read
                    : (r.AL() & 7) == 1 ? TDriveAccess::Write
                                         : TDriveAccess::ReadWrite;
      if (r.AH() == 0x3D && (r.AL() & 7) > 2) error = deInvalidFunction;
      else if (path.Device != TDosDevice::None) error = 0;
      else if (r.AH() == 0x3D) {
        error = Drive_.Existing(path, host, facts);
        if (!error && facts.Directory) error = deAccessDenied;
        if (!error) {
          call.Outside = true;
          long handle = Drive_.Files().Open(host, file.Access);
          if (handle < 0) error = DosError(handle);
          // For a failed open this is a negative errno, which does no harm because error then
          // keeps the entry out of the table. A device keeps the default of -1, which marks that
          // there is no host handle to close.
          file.Handle = static_cast<int>(handle);
        }
      } else {
        error = Drive_.ForNew(path, host);
        if (!error) {
          call.Outside = true;
          long handle = Drive_.Files().Create(host);
          if (handle < 0) error = DosError(handle);
          file.Handle = static_cast<int>(handle);
          // Applied only once the file exists and is open, so the program still gets a handle it
          // can write through.
          if (!error && (r.CX() & faReadOnly)) Drive_.Files().SetReadOnly(host, true);
        }
      }
      uint16_t handle = 0;
      // Add closes the host handle itself when no program handle is free, so nothing has to be
      // undone here.
      if (!error) error = Files_.Add(file, handle);
      if (!error) r.SetAX(handle);
      break;
    }
    case 0x41:
      if (path.Device != TDosDevice::None) error = deAccessDenied;
      else error = Drive_.Existing(path, host, facts);
      // The read-only test has to be made here: POSIX decides on a removal by the rights of the
      // directory, not those of the file.
      if (!error && (facts.Directory || facts.ReadOnly)) error = deAccessDenied;
      if (!error) {
        call.Outside = true;
        if (long e = Drive_.Files().Remove(host)) error = DosError(e);
      }
      break;
    case 0x43:
      if (r.AL() > 1) {
        call.Unsupported(true);
        return;
      }
      if (path.Device != TDosDevice::None) error = deFileNotFound;
      else error = Drive_.Existing(path, host, facts);
      if (error) break;
      if (r.AL() == 0) {
        // A read-only file gives 0x21 and a writable directory 0x10.
        r.SetCX(static_cast<uint16_t>((facts.Directory ? faDirectory : faArchive) | (facts.ReadOnly ? faReadOnly : 0)));
      } else if (facts.Directory != ((r.CX() & faDirectory) != 0)) {
        // The directory bit cannot be changed: CX has to state it as it is, set for a directory
        // and clear for a file.
        error = deAccessDenied;
      } else if (((r.CX() & faReadOnly) != 0) != facts.ReadOnly) {
        // Reached only when the read-only bit really changes; otherwise the call succeeds without
        // a host operation.
        call.Outside = true;
        if (long e = Drive_.Files().SetReadOnly(host, r.CX() & faReadOnly)) error = DosError(e);
      }
      break;
    case 0x56: {
      TDosPath target;
      std::string targetHost;
      // The second name is resolved before anything is renamed, and PathAt has already reported
      // its error.
      if (!PathAt(Linear(r.ES, r.DI()), false, target, call)) return;
      if (path.Device != TDosDevice::None || target.Device != TDosDevice::None) error = deAccessDenied;
      if (!error) error = Drive_.Existing(path, host, facts);
      if (!error) error = Drive_.ForNew(target, targetHost);
      if (!error) {
        call.Outside = true;
        if (long e = Drive_.Files().Rename(host, targetHost)) error = DosError(e);
      }
      break;
    }
  }
  if (error) call.Fail(error);
  else call.Succeed();
}

void TDos::Handles(TServiceCall& call) {
  TRegisters& r = call.R;
  uint16_t error = 0;
  // May be null. Reading, writing and seeking test for it below; closing and duplicating look the
  // handle up again by number and report a bad one themselves.
  TOpenFile* file = Files_.Get(r.BX());
  switch (r.AH()) {
    case 0x3E: error = Files_.Close(r.BX()); break;
    case 0x3F:
    case 0x40: {
      if (!file) {
        error = deInvalidHandle;
        break;
      }
      // The host works on this copy, up to 65535 bytes, and not on the machine's memory. After a
      // read only the bytes received are copied, so the rest of the program's buffer keeps its
      // contents.
      std::vector<uint8_t> bytes(r.CX());
      uint32_t buffer = Linear(r.DS, r.DX());
      long done;
      if (r.AH() == 0x3F) {
        done = ReadFile(*file, bytes.data(), bytes.size(), call);
        if (done > 0) Memory_.Write(buffer, bytes.data(), static_cast<size_t>(done));
      } else {
        Memory_.Read(buffer, bytes.data(), bytes.size());
        done = WriteFile(*file, bytes.data(), bytes.size(), call);
        // Truncate's result is no byte count, so a successful write of nothing reports 0.
        if (done >= 0 && r.CX() == 0) done = 0;
      }
      if (done < 0) return;  // the error, or the call's end, is set
      r.SetAX(static_cast<uint16_t>(done));
      break;
    }
    case 0x42: {
      if (!file) {
        error = deInvalidHandle;
        break;
      }
      if (r.AL() > 2) {
        error = deInvalidFunction;
        break;
      }
      // A device has no position: seeking on one succeeds and reports 0.
      int64_t at = 0;
      if (file->Device == TDosDevice::None) {
        call.Outside = true;
        // CX:DX is one signed number, so a program can move backwards: CX = FFFFh with DX = FFFEh
        // is -2.
        int32_t offset = static_cast<int32_t>(static_cast<uint32_t>(r.CX()) << 16 | r.DX());
        at = Drive_.Files().Seek(file->Handle, offset, r.AL());
        // EINVAL is what a seek to a position before the start of the file gives on POSIX.
        if (at < 0) error = at == -EINVAL ? static_cast<uint16_t>(deInvalidFunction) : DosError(at);
      }
      if (!error) {
        r.SetAX(static_cast<uint16_t>(at));
        // The new position goes back as DX:AX; 12345h gives DX = 1 and AX = 2345h.
        r.SetDX(static_cast<uint16_t>(at >> 16));
      }
      break;
    }
    case 0x45: {
      uint16_t copy = 0;
      error = Files_.Duplicate(r.BX(), copy);
      if (!error) r.SetAX(copy);
      break;
    }
    case 0x46: error = Files_.ForceDuplicate(r.BX(), r.CX()); break;
  }
  if (error) call.Fail(error);
  else call.Succeed();
}

void TDos::DeviceControl(TServiceCall& call) {
  TRegisters& r = call.R;
  TOpenFile* file = Files_.Get(r.BX());
  if (r.AL() > 1) {
    call.Unsupported(true);
    return;
  }
  if (!file) {
    call.Fail(deInvalidHandle);
    return;
  }
  // AL = 1 is for devices alone and needs DH to be zero; a host file gives invalid data.
  if (r.AL() == 0x00) r.SetDX(DeviceInformation(*file));
  else if (file->Device == TDosDevice::None || r.DH() != 0) {
    call.Fail(deInvalidData);
    return;
  }
  call.Succeed();
}
