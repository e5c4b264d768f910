#pragma once

#include <QList>
#include <QString>

#include "U_CadastroFilhoPadrao.h"

class QFormLayout;
class QTabWidget;
class TDBComboBoxVorstal;
class TDBMemoVorstal;
class TLookupComboVorstal;
class TParametroContabil;

// One tab of a detail window: its caption, the suffix of its columns and controls, and whether
// it chooses a kind of posting (analytic or synthetic).
struct TAbaParametroContabil {
    const char* Titulo;
    const char* Sufixo;
    bool TipoApuracao;
};

// What the three windows that edit one detail row of an accounting-parameter header share (the
// CFOP, service-type and fiscal-result rows): one tab per entry kind, built from a table of
// suffixes, each holding the controls
//   LC_COD_HIST_CONTAB_<S> (entry text), ME_DES_HIST_<S> (free description),
//   LC_COD_CTA_DEB_<S>, LC_COD_CTA_CRED_<S> (accounts) and CB_FLG_ANA_SINT_<S> (kind),
// bound to the columns of the same names without their prefix. The entry-text and account
// lookups list the header's accounting year only. Choosing an entry text takes over its default
// accounts and locks the tab's description and accounts; "Nenhum" unlocks them.
//
// Leaving a tab's kind combo moves to the next tab; on tabs without a kind, leaving the credit
// account does, and leaving the entry text once one is chosen.
class TF_CadParametroDetalhe : public TF_CadastroFilhoPadrao {
    Q_OBJECT
  public:
    TF_CadParametroDetalhe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                           TClasseNegocio* ObjetoPai);
    ~TF_CadParametroDetalhe() override;

    // Only for a new row: the header's taxpayer and accounting year.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) override;

    // The entry-text rule for the tab of the entry-text lookup Objeto: nothing while its value
    // is not a number; "0" unlocks the tab's description and accounts, any other text locks them
    // and takes over its accounts. Never reports an error.
    void DesabilitarCombos(TLookupComboVorstal* Objeto);
    // The tab of suffix ComplementoNome takes the debit and credit accounts of entry text
    // ChaveCombo (0 where it has none), and its account lookups show them.
    void AtribuirValorPadrao(const QString& ComplementoNome, const QString& Contribuinte,
                             const QString& ChaveCombo, qint64 Exercicio);

    QTabWidget* PC_Campos = nullptr;
    const QList<TAbaParametroContabil>& Abas() const { return FAbas; }
    // The control of a tab by the naming rule: Prefixo + suffix ("LC_COD_CTA_DEB_" + "ICMS").
    template <class T>
    T* Controle(const QString& Prefixo, const QString& Sufixo) const {
        return findChild<T*>(Prefixo + Sufixo);
    }
    TLookupComboVorstal* LookupHistorico(const QString& Sufixo) const;
    // The index of the tab of a suffix; -1 when none.
    int IndiceAba(const QString& Sufixo) const;

  protected:
    // Builds the tabs of the table, in its order, on PC_Campos; RotuloTipo labels the kind
    // combos. Called once by the window's constructor.
    void MontarAbas(const QList<TAbaParametroContabil>& Abas, const QString& RotuloTipo);
    // The form above the tabs, where a window puts its key selector.
    QFormLayout* LayoutChave() const { return layoutChave_; }
    // An account lookup of the header's year on the layout.
    TLookupComboVorstal* NovaContaLookup(QFormLayout* Layout, const QString& Nome,
                                         const QString& Campo, const QString& Rotulo);
    TParametroContabil* Cabecalho() const;
    qint64 AnoCabecalho() const;
    // After the standard show: the window's own steps (tab, presets, focus).
    virtual void AoMostrar();
    // In a change: each tab's description is editable only while its entry text shows nothing
    // or "Nenhum".
    void AjustarDescricoes();
    // The next tab becomes active and its entry text takes the focus (nothing on the last).
    void ProximaAba(const QString& Sufixo);
    // The key selector that takes the focus when the window opens, when enabled.
    QWidget* FSeletorChave = nullptr;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

  private:
    QList<TAbaParametroContabil> FAbas;
    QFormLayout* layoutChave_ = nullptr;
};
