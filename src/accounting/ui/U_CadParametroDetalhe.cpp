/*
 * Provides the shared body of the detail windows: a key area above a set of tabs built to one
 * pattern. A derived window describes its tabs to MontarAbas, which creates the controls; the
 * other methods find them again from a prefix and the tab's suffix. Choosing an entry text runs
 * DesabilitarCombos, which locks the fields that the text decides and, through
 * AtribuirValorPadrao, writes its debit and credit accounts into the row. The event filter carries
 * the focus from tab to tab. The accounting year comes from the header object throughout.
 */
#include "U_CadParametroDetalhe.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ComboVorstal.h"
#include "U_ContaContabil.h"
#include "U_ContribuinteLogado.h"
#include "U_DBMemoVorstal.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_HistoricoContabil.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroContabil.h"
#include "U_TiposFiscais.h"

using JanelasContabil::ContribuinteLogado;

namespace {

// A control's name is one of these prefixes plus the tab's suffix: LC_COD_CTA_DEB_ with ICMS names
// the control LC_COD_CTA_DEB_ICMS, which edits the column COD_CTA_DEB_ICMS. Changing a prefix
// therefore changes the bound column as well as the controls that DesabilitarCombos and
// eventFilter recognise.
const QString kHistorico = QStringLiteral("LC_COD_HIST_CONTAB_");
const QString kDescricao = QStringLiteral("ME_DES_HIST_");
const QString kDebito = QStringLiteral("LC_COD_CTA_DEB_");
const QString kCredito = QStringLiteral("LC_COD_CTA_CRED_");
const QString kTipo = QStringLiteral("CB_FLG_ANA_SINT_");

// The column a control of the naming rule edits: its name without the kind prefix.
QString Coluna(const QString& Controle) {
    // Cuts after the first underscore only. For a name without one, indexOf gives -1 and the whole
    // name comes back.
    return Controle.mid(Controle.indexOf(QLatin1Char('_')) + 1);
}

}  // namespace

TF_CadParametroDetalhe::TF_CadParametroDetalhe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                                               TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    auto* l = new QVBoxLayout(P_Dados());
    auto* chave = new QWidget(P_Dados());
    // Derived windows put their key controls here, above the tabs.
    layoutChave_ = new QFormLayout(chave);
    layoutChave_->setContentsMargins(0, 0, 0, 0);
    l->addWidget(chave);
    PC_Campos = new QTabWidget(P_Dados());
    PC_Campos->setObjectName(QStringLiteral("PC_Campos"));
    l->addWidget(PC_Campos, 1);
}

TF_CadParametroDetalhe::~TF_CadParametroDetalhe() = default;

// Null when there is no parent object or it is of another class, so callers have to test it.
TParametroContabil* TF_CadParametroDetalhe::Cabecalho() const {
    return qobject_cast<TParametroContabil*>(ObjetoNegocioPai());
}

qint64 TF_CadParametroDetalhe::AnoCabecalho() const {
    const TParametroContabil* c = Cabecalho();
    return c != nullptr ? c->cod_exercicio : 0;
}

TLookupComboVorstal* TF_CadParametroDetalhe::NovaContaLookup(QFormLayout* Layout,
                                                             const QString& Nome,
                                                             const QString& Campo,
                                                             const QString& Rotulo) {
    TLookupComboVorstal* l = CamposCadastro::Lookup(Layout, DS_Dados(), Nome, Campo, Rotulo, 0);
    // Both functions read the taxpayer and the header's year when the list is loaded, not when the
    // control is created, so a later change of year is followed.
    l->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
        SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado(), AnoCabecalho());
    });
    l->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
        // With a blank value SQL stays as it came in.
        if (!Valor.trimmed().isEmpty())
            SQL = TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado(),
                                                             AnoCabecalho());
    });
    return l;
}

void TF_CadParametroDetalhe::MontarAbas(const QList<TAbaParametroContabil>& Abas,
                                        const QString& RotuloTipo) {
    // Position i in FAbas is also page i of PC_Campos; ProximaAba and the derived windows depend
    // on the two staying in step.
    FAbas = Abas;
    QStringList descricoes;
    QStringList valores;
    // The two lists run in parallel: descricoes[i] is the text shown for valores[i].
    TiposFiscais::MontarComboTipoApuracaoParametroContabil(descricoes, valores);
    for (const TAbaParametroContabil& aba : FAbas) {
        const QString s = QLatin1String(aba.Sufixo);
        auto* pagina = new QWidget(PC_Campos);
        pagina->setObjectName(QStringLiteral("TS_") + s);
        auto* l = new QFormLayout(pagina);

        TLookupComboVorstal* historico =
            CamposCadastro::Lookup(l, DS_Dados(), kHistorico + s, Coluna(kHistorico + s),
                                   QStringLiteral("Código Histórico"), 0);
        historico->SetOnCarregarListaOpcoes([this](QString& SQL, const QString& Valor) {
            SQL = THistoricoContabil::SQLComboHistoricoContabil(Valor, ContribuinteLogado(),
                                                                AnoCabecalho());
        });
        historico->SetOnCarregarListaOpcoesEdit([this](QString& SQL, const QString& Valor) {
            if (!Valor.trimmed().isEmpty())
                SQL = THistoricoContabil::SQLComboHistoricoContabilChave(
                    Valor, ContribuinteLogado(), AnoCabecalho());
        });
        // DesabilitarCombos catches its own exceptions, so it is connected without a further
        // guard.
        connect(historico, &TComboValores::CloseUp, this,
                [this, historico] { DesabilitarCombos(historico); });
        historico->installEventFilter(this);

        auto* descricao = new TDBMemoVorstal(pagina);
        descricao->setObjectName(kDescricao + s);
        descricao->SetDataSource(DS_Dados());
        descricao->SetDataField(Coluna(kDescricao + s));
        l->addRow(QStringLiteral("Descrição Histórico"), descricao);

        NovaContaLookup(l, kDebito + s, Coluna(kDebito + s), QStringLiteral("Conta Débito"));
        // Watched because on a tab without a kind this is the last control, and leaving it moves
        // on to the next tab.
        NovaContaLookup(l, kCredito + s, Coluna(kCredito + s), QStringLiteral("Conta Crédito"))
            ->installEventFilter(this);

        if (aba.TipoApuracao) {
            auto* tipo = new TDBComboBoxVorstal(pagina);
            tipo->setObjectName(kTipo + s);
            tipo->SetDataSource(DS_Dados());
            tipo->SetDataField(Coluna(kTipo + s));
            for (int i = 0; i < descricoes.size(); ++i)
                tipo->AddItemValue(descricoes[i], valores[i]);
            tipo->installEventFilter(this);
            l->addRow(RotuloTipo, tipo);
        }
        PC_Campos->addTab(pagina, QString::fromUtf8(aba.Titulo));
    }
}

TLookupComboVorstal* TF_CadParametroDetalhe::LookupHistorico(const QString& Sufixo) const {
    return Controle<TLookupComboVorstal>(kHistorico, Sufixo);
}

int TF_CadParametroDetalhe::IndiceAba(const QString& Sufixo) const {
    // The first match wins, so suffixes must be unique within a window; an unknown one gives -1.
    for (int i = 0; i < FAbas.size(); ++i)
        if (Sufixo == QLatin1String(FAbas[i].Sufixo))
            return i;
    return -1;
}

void TF_CadParametroDetalhe::AcertarChaveObjetoFilho(TClasseNegocio* /*ObjetoPai*/,
                                                     TClientDataSet* DataSet) {
    const TParametroContabil* cabecalho = Cabecalho();
    // Only a new row takes its key from the header; a change keeps the key it already has. The
    // header comes from Cabecalho, not from the argument.
    if (FTipoOperacao != toInclusao || DataSet == nullptr || cabecalho == nullptr)
        return;
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
        ->SetAsString(cabecalho->cod_fcontribuinte);
    DataSet->FieldByName(QStringLiteral("COD_EXERCICIO"))->SetAsLargeInt(cabecalho->cod_exercicio);
}

// The value decides between three cases. Text that is no number, blank included, changes nothing.
// 0 frees the description and both accounts. Any other number, say 15 in LC_COD_HIST_CONTAB_ICMS,
// gives the suffix ICMS, locks ME_DES_HIST_ICMS, LC_COD_CTA_DEB_ICMS and LC_COD_CTA_CRED_ICMS, and
// has AtribuirValorPadrao write the accounts of entry text 15 over those in the row.
void TF_CadParametroDetalhe::DesabilitarCombos(TLookupComboVorstal* Objeto) {
    try {
        if (Objeto == nullptr)
            return;
        const QString sufixo = Objeto->objectName().remove(kHistorico);
        bool numero = false;
        const qint64 valor = Objeto->Value().trimmed().toLongLong(&numero);
        if (!numero)
            return;
        const bool livre = valor == 0;
        // The kind combo is left out on purpose of this list: an entry text decides the accounts
        // and the description, not the kind.
        for (const QString& prefixo : {kDescricao, kDebito, kCredito})
            if (QWidget* w = Controle<QWidget>(prefixo, sufixo))
                w->setEnabled(livre);
        const TParametroContabil* cabecalho = Cabecalho();
        if (!livre && cabecalho != nullptr)
            AtribuirValorPadrao(sufixo, cabecalho->cod_fcontribuinte, QString::number(valor),
                                cabecalho->cod_exercicio);
    } catch (...) {
        // An entry text whose accounts cannot be read leaves the tab as it is, silently.
    }
}

void TF_CadParametroDetalhe::AtribuirValorPadrao(const QString& ComplementoNome,
                                                 const QString& Contribuinte,
                                                 const QString& ChaveCombo, qint64 Exercicio) {
    TClientDataSet* ds = DS_Dados()->DataSet();
    if (ds == nullptr)
        return;
    const qint64 id = ChaveCombo.trimmed().toLongLong();
    const struct {
        const char* Lado;
        const QString& Prefixo;
    } lados[] = {{"D", kDebito}, {"C", kCredito}};
    // One pass for the debit account (D) and one for the credit account (C). A side whose column
    // is not in the dataset is skipped without stopping the other.
    for (const auto& lado : lados) {
        const qint64 conta = THistoricoContabil::PegarContaHistorico(
            id, Exercicio, QLatin1String(lado.Lado), Contribuinte, FConexaoServidor);
        TField* campo = ds->FindField(Coluna(lado.Prefixo + ComplementoNome));
        if (campo == nullptr)
            continue;
        // The field is written first because the lookup's key query below is built from its text.
        campo->SetAsLargeInt(conta);
        if (auto* lookup = Controle<TLookupComboVorstal>(lado.Prefixo, ComplementoNome))
            lookup->SetarValorPadrao(TContaContabil::SQLComboContaContabilChave(
                campo->AsString(), Contribuinte, Exercicio));
    }
}

void TF_CadParametroDetalhe::AjustarDescricoes() {
    for (const TAbaParametroContabil& aba : FAbas) {
        const QString s = QLatin1String(aba.Sufixo);
        const TLookupComboVorstal* historico = LookupHistorico(s);
        auto* descricao = Controle<QWidget>(kDescricao, s);
        if (historico == nullptr || descricao == nullptr)
            continue;
        // The memo is free only while the lookup shows nothing or NENHUM, in capitals or not. This
        // goes by the text shown and, unlike DesabilitarCombos, leaves the accounts and their
        // lookups untouched.
        const QString texto = historico->currentText().trimmed();
        descricao->setEnabled(texto.isEmpty() ||
                              texto.compare(QLatin1String("NENHUM"), Qt::CaseInsensitive) == 0);
    }
}

void TF_CadParametroDetalhe::ProximaAba(const QString& Sufixo) {
    const int i = IndiceAba(Sufixo);
    // Stops on an unknown suffix (-1) and on the last tab. With 7 tabs, index 5 moves to 6, while
    // 6 gives 7 >= 7 and returns.
    if (i < 0 || i + 1 >= FAbas.size())
        return;
    // The page comes up before its lookup is asked to take the focus. A real page change also
    // emits currentChanged, so a derived window connected to it acts before the focus moves.
    PC_Campos->setCurrentIndex(i + 1);
    if (TLookupComboVorstal* proximo = LookupHistorico(QLatin1String(FAbas[i + 1].Sufixo)))
        proximo->setFocus();
}

void TF_CadParametroDetalhe::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // Virtual, so a derived window's own opening steps run on each show, after the base's.
    AoMostrar();
}

void TF_CadParametroDetalhe::AoMostrar() {
    PC_Campos->setCurrentIndex(0);
    // An existing row may already have entry texts chosen, and their memos must open locked
    // without waiting for a list to close.
    if (FTipoOperacao == toAlteracao)
        AjustarDescricoes();
    // The key selector has priority; when it is absent or disabled, the first tab's entry text
    // gets the focus instead.
    if (FSeletorChave != nullptr && FSeletorChave->isEnabled()) {
        FSeletorChave->setFocus();
        return;
    }
    if (!FAbas.isEmpty())
        if (TLookupComboVorstal* primeiro = LookupHistorico(QLatin1String(FAbas[0].Sufixo)))
            if (primeiro->isEnabled())
                primeiro->setFocus();
}

bool TF_CadParametroDetalhe::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Evento->type() == QEvent::FocusOut) {
        // Qt updates focusWidget before it sends FocusOut, so destino is the control receiving the
        // focus. When that is the close button no branch changes the tab, which would pull the
        // focus away from it.
        const QWidget* destino = QApplication::focusWidget();
        const QString nome = Objeto->objectName();
        const bool fechar = destino == BB_Fechar();
        if (nome.startsWith(kTipo) && !fechar) {
            ProximaAba(nome.mid(kTipo.size()));
        } else if (nome.startsWith(kCredito) && !fechar) {
            const QString s = nome.mid(kCredito.size());
            const int i = IndiceAba(s);
            // On a tab with a kind the kind combo still follows the credit account, so the focus
            // is left to go there.
            if (i >= 0 && !FAbas[i].TipoApuracao)
                ProximaAba(s);
        } else if (nome.startsWith(kHistorico) && !fechar && destino != BB_Confirmar()) {
            // With an entry text chosen there is nothing more to fill on a tab without a kind.
            const QString s = nome.mid(kHistorico.size());
            const int i = IndiceAba(s);
            const auto* historico = qobject_cast<const TLookupComboVorstal*>(Objeto);
            const QString texto =
                historico != nullptr ? historico->currentText().trimmed() : QString();
            // With the text blank or "Nenhum" the focus stays on the tab, where the description
            // and accounts are still to be filled in.
            if (i >= 0 && !FAbas[i].TipoApuracao && !texto.isEmpty() &&
                texto.compare(QLatin1String("Nenhum"), Qt::CaseInsensitive) != 0)
                ProximaAba(s);
        }
    }
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
