#pragma once
// What keeps the single-instance socket the user's own: a folder nobody
// else can enter, and the user id of the process at the other end of each
// connection. Linux calls (lstat, SO_PEERCRED).

#include <QString>
#include <optional>

namespace SingleInstanceTrust {

// The folder for the socket and its lock: $XDG_RUNTIME_DIR when it is a
// folder (not a link) of this user that no group or other user may enter;
// otherwise the folder "quillvane-<host>" in the user's cache folder
// ($XDG_CACHE_HOME, by default ~/.cache), made with mode 0700 and held to
// the same checks (the host keeps machines sharing a home apart). Ends with
// "/". Empty, with *error saying why, when neither is fit.
QString PrivateFolder(QString* error);

// The user id of the process at the other end of a connected local socket;
// none when the system does not tell.
std::optional<unsigned> PeerUserId(qintptr socketDescriptor);

// This process's user id.
unsigned OwnUserId();

}  // namespace SingleInstanceTrust
