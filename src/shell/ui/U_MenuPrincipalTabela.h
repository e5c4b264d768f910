#pragma once

#include <QString>
#include <vector>

// How a menu leaf opens what it opens.
enum TModoAbertura {
    maNenhum,          // submenus, separators and the item that does nothing
    maMDI,             // a child window of the main window, maximised
    maModal,           // shown modally and freed when it closes
    maTamanhoNormal,   // a child window in its normal size
    maTamanhoProprio,  // a child window in the size its own form sets
    maTipoDocumento,   // a maximised child window given the document kind (Argumento)
    maLogOff,          // the login window again
    maSair,            // closes the main window
    maSuporteShowMyPC,
    maSuporteAmmyy,
    maAtendimento,  // the help-desk page
};

// One item of the main menu, in the order of the menu. Nivel 0 is a top menu;
// an item belongs to the nearest item above it with a lower Nivel. A
// separator has no name and the caption "-".
struct TItemMenu {
    int Nivel = 0;
    const char* Nome = "";
    const char* Caption = "";
    const char* Classe = "";  // window class opened, empty for none
    TModoAbertura Modo = maNenhum;
    int Imagem = -1;             // picture of the item in IL_Principal, -1 for none
    int Icone = -1;              // picture the opened window gets, -1: the item's own
    const char* Argumento = "";  // document kind of the fiscal document items
    bool Oculto = false;         // exists but is never shown

    QString NomeItem() const { return QString::fromLatin1(Nome); }
    QString ClasseJanela() const { return QString::fromLatin1(Classe); }
    QString CaptionItem() const { return QString::fromUtf8(Caption); }
    bool Separador() const { return Nome[0] == '\0'; }
    // The picture of the window the item opens.
    int IconeJanela() const { return Icone >= 0 ? Icone : Imagem; }
};

// The whole menu, top menus and their items in order.
const std::vector<TItemMenu>& TabelaMenuPrincipal();
// The item of that name, or nullptr.
const TItemMenu* ItemMenuPrincipal(const QString& Nome);
