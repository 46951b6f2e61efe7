/*
 * Composes one sentence around the kind of server lost; guillemets are added only with a name, so
 * an unset variable leaves no empty quotes.
 */
#include "core/session_messages.h"

#include "core/command_line.h"

namespace core {

std::string LostDisplayMessage(DisplayServer server, std::optional<std::string_view> name) {
    std::string lost = server == DisplayServer::X11 ? "l'affichage X11" : "le compositeur Wayland";
    if (name) {
        lost += " \u00ab " + EscapedForTerminal(*name) + " \u00bb";
    }
    return "balancier : " + lost +
           " a disparu, la fen\u00eatre avec lui ; le programme s'arr\u00eate\n";
}

} // namespace core
