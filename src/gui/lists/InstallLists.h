#pragma once

struct YPopupService;

/// Gives the basic controls their menus, and teaches the XML loader the elements of this layer.
void InstallLists(YPopupService& popups);
