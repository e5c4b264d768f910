/*
 * Builds the menu bar from the item table and later switches its leaves on and off. The
 * constructor walks the table once, making menus and actions, and indexes them so that the passes
 * can go from a name to an action and from an action to its item. A click leaves here as
 * ItemAcionado, carrying the table item. SetDisponibilidade only stores the rule; it takes effect
 * at the next pass.
 */
#include "U_MenuPrincipal.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <vector>

#include "U_RegistroJanelas.h"

namespace {
// Indices run from 0 to 29, and 29 is the highest the menu table uses.
const int kQuantidadeImagens = 30;
}

TMenuPrincipal::TMenuPrincipal(QMenuBar* Barra, const QList<QIcon>& Imagens, QObject* parent)
    : QObject(parent) {
    // The chain of menus open above the item being added: stack[n] holds level n.
    std::vector<QMenu*> pilha;
    for (const TItemMenu& item : TabelaMenuPrincipal()) {
        // Cutting the stack to the item's level closes the deeper menus: a level 1 item after a
        // level 3 one leaves just the top menu, which becomes its owner.
        pilha.resize(std::size_t(item.Nivel));
        QMenu* dono = pilha.empty() ? nullptr : pilha.back();
        const bool temFilhos = [&] {
            const auto& t = TabelaMenuPrincipal();
            // The index comes from the item's address, so the loop must iterate by reference over
            // this same contiguous table.
            const std::size_t i = std::size_t(&item - t.data());
            return i + 1 < t.size() && t[i + 1].Nivel > item.Nivel;
        }();
        const QIcon icone =
            item.Imagem >= 0 && item.Imagem < Imagens.size() ? Imagens.at(item.Imagem) : QIcon();
        if (item.Nivel == 0 || temFilhos) {
            QMenu* menu = dono != nullptr ? dono->addMenu(icone, item.CaptionItem())
                                          : Barra->addMenu(item.CaptionItem());
            menu->setObjectName(item.NomeItem());
            menu->menuAction()->setObjectName(item.NomeItem());
            menus_.insert(item.NomeItem(), menu);
            acoes_.insert(item.NomeItem(), menu->menuAction());
            // The address stays valid because the table is a static that is not changed.
            itens_.insert(menu->menuAction(), &item);
            pilha.push_back(menu);
            continue;
        }
        // Reached without an owner only if the level skipped a step; such a leaf is left out.
        if (dono == nullptr)
            continue;
        QAction* acao = nullptr;
        if (item.Separador()) {
            acao = dono->addSeparator();
        } else {
            acao = dono->addAction(icone, item.CaptionItem());
            acao->setObjectName(item.NomeItem());
            acoes_.insert(item.NomeItem(), acao);
            connect(acao, &QAction::triggered, this, [this, p = &item] { emit ItemAcionado(p); });
        }
        // A hidden leaf is still indexed, so DefinirVisivel can show it later.
        acao->setVisible(!item.Oculto);
        itens_.insert(acao, &item);
        folhas_.append(acao);
    }
}

TMenuPrincipal::~TMenuPrincipal() = default;

int TMenuPrincipal::QuantidadeImagens() {
    return kQuantidadeImagens;
}

QList<QIcon> TMenuPrincipal::ImagensPrincipais() {
    QList<QIcon> imagens;
    QFont fonte;
    fonte.setBold(true);
    fonte.setPixelSize(11);
    for (int i = 0; i < kQuantidadeImagens; ++i) {
        QPixmap p(24, 24);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        // Steps of 37 degrees keep neighbours apart: index 1 has hue 37, index 10 has 370 % 360 =
        // 10.
        const QColor cor = QColor::fromHsv((i * 37) % 360, 160, 170);
        pintor.setPen(cor.darker(140));
        pintor.setBrush(cor);
        pintor.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 4, 4);
        pintor.setPen(Qt::white);
        pintor.setFont(fonte);
        pintor.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, QString::number(i));
        // Painting must end before the pixmap is copied into the icon.
        pintor.end();
        imagens.append(QIcon(p));
    }
    return imagens;
}

bool TMenuPrincipal::Disponivel(const TItemMenu& Item) const {
    // A rule that was set replaces the registry test; it is not added to it.
    if (disponibilidade_)
        return disponibilidade_(Item);
    return Item.ClasseJanela().isEmpty() || RegistroJanelas::Registrada(Item.ClasseJanela());
}

QAction* TMenuPrincipal::Acao(const QString& Nome) const {
    return acoes_.value(Nome, nullptr);
}

QMenu* TMenuPrincipal::Menu(const QString& Nome) const {
    return menus_.value(Nome, nullptr);
}

bool TMenuPrincipal::SempreHabilitado(const TItemMenu& Item) {
    const QString nome = Item.NomeItem();
    return nome == QLatin1String("MI_Configuracoes") || nome == QLatin1String("MI_LogOff") ||
           nome == QLatin1String("MI_Sair");
}

void TMenuPrincipal::Habilitar(const std::function<bool(const TItemMenu&)>& regra) {
    for (QAction* acao : folhas_) {
        const TItemMenu* item = Item(acao);
        // Separators skip the availability test and follow the rule alone. Menus are not in
        // folhas_, so they are untouched.
        acao->setEnabled(regra(*item) && (item->Separador() || Disponivel(*item)));
    }
}

void TMenuPrincipal::HabilitarMenusConexao(bool ConexaoOk) {
    Habilitar([ConexaoOk](const TItemMenu& i) { return ConexaoOk || SempreHabilitado(i); });
    DefinirVisivel(QStringLiteral("MI_EstoqueAbertura"), false);
}

void TMenuPrincipal::HabilitarMenusContribuinte(bool Conectado) {
    Habilitar([Conectado](const TItemMenu& i) {
        return SempreHabilitado(i) ||
               (Conectado && i.NomeItem() == QLatin1String("MI_Contribuintes"));
    });
    DefinirVisivel(QStringLiteral("MI_EstoqueAbertura"), false);
}

void TMenuPrincipal::DefinirVisivel(const QString& Nome, bool Visivel) {
    // An unknown name is ignored.
    if (QAction* a = Acao(Nome))
        a->setVisible(Visivel);
}
