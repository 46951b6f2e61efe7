#include "core/session_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(LostDisplayMessage, NamesTheDisplayThatWentAway) {
    EXPECT_EQ(core::LostDisplayMessage(core::DisplayServer::X11, ":1"),
              "balancier : l'affichage X11 \u00ab :1 \u00bb a disparu, la fen\u00eatre avec "
              "lui ; le programme s'arr\u00eate\n");
    EXPECT_EQ(core::LostDisplayMessage(core::DisplayServer::Wayland, "wayland-0"),
              "balancier : le compositeur Wayland \u00ab wayland-0 \u00bb a disparu, la "
              "fen\u00eatre avec lui ; le programme s'arr\u00eate\n");
}

TEST(LostDisplayMessage, WithoutANameSaysWhichKind) {
    EXPECT_EQ(core::LostDisplayMessage(core::DisplayServer::Wayland, std::nullopt),
              "balancier : le compositeur Wayland a disparu, la fen\u00eatre avec lui ; le "
              "programme s'arr\u00eate\n");
}

TEST(LostDisplayMessage, EscapesControlCharactersInTheName) {
    EXPECT_EQ(core::LostDisplayMessage(core::DisplayServer::X11, "\x1b[2J:1\n"),
              "balancier : l'affichage X11 \u00ab \\x1B[2J:1\\x0A \u00bb a disparu, la "
              "fen\u00eatre avec lui ; le programme s'arr\u00eate\n");
}

} // namespace
