#pragma once
// The icons of the lists and the tree (the 88 keys: each object category and its " Shortcut"
// form), the main toolbar images and the tracker's large image. All drawn by our own code,
// 16x16 and 32x32, and cached by key.
#include <QIcon>
#include <QString>
#include <QStringList>

class IconSet {
public:
    // A null icon for an unknown key; never fails.
    static QIcon icon(const QString& key);
    static bool hasKey(const QString& key);
    // Every key, the plain ones first in their list order, then the " Shortcut" ones.
    static QStringList keys();
    static QStringList plainKeys();

    // The main toolbar images by position 1..14; a null icon outside that range.
    static QIcon toolbarImage(int position1Based);
    // The tracker button's large image (32x32 and 48x48).
    static QIcon largeImage();
    // The tree root's image, key "Project".
    static QIcon projectIcon();
};
