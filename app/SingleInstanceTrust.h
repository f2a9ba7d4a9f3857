#pragma once
// What keeps the single-instance socket the user's own: a folder nobody
// else can enter, and the user id of the process at the other end of each
// connection. Linux calls (lstat, SO_PEERCRED).

#include <QString>
#include <optional>

namespace SingleInstanceTrust {

// The folder for the socket and its lock: "quillvane-<host>" in the user's
// cache folder ($XDG_CACHE_HOME, by default ~/.cache), made with mode 0700,
// used only while it is a folder (not a link) of this user that no group or
// other user may enter. It does not depend on the session a start comes
// from: a start over ssh or su, without the desktop's XDG_RUNTIME_DIR, finds
// the window of the same settings folder; the host keeps machines sharing a
// home apart. Ends with "/". Empty, with *error saying why, when unfit.
QString PrivateFolder(QString* error);

// The user id of the process at the other end of a connected local socket;
// none when the system does not tell.
std::optional<unsigned> PeerUserId(qintptr socketDescriptor);

// This process's user id.
unsigned OwnUserId();

}  // namespace SingleInstanceTrust
