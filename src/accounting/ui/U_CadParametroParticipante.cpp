/*
 * Lets the user edit the two accounts tied to one participant, through three lookups bound to the
 * fields of the current row. Each lookup has two queries: one lists options for the typed text,
 * the other finds the row's stored key so that its description can be shown. Account queries also
 * depend on the year of the parent header, which is read again for every query. On a new row the
 * header's key is copied in first, and leaving the participant lookup then writes the user's
 * choice over it.
 */
#include "U_CadParametroParticipante.h"

#include <QEvent>
#include <QFormLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_ContaContabil.h"
#include "U_ContribuinteLogado.h"
#include "U_DM_Dados.h"
#include "U_DataSource.h"
#include "U_Field.h"
#include "U_FuncoesVisuais.h"
#include "U_LookupComboVorstal.h"
#include "U_ParametroContabil.h"
#include "U_ParametroParticipante.h"
#include "U_Participante.h"

using JanelasContabil::ContribuinteLogado;

TF_CadParametroParticipante::TF_CadParametroParticipante(QWidget* owner,
                                                         TConexaoServidor* ConexaoServidor,
                                                         TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_CadParametroParticipante"));
    auto* l = new QFormLayout(P_Dados());
    LC_COD_FPARTICIPANTE = CamposCadastro::Lookup(
        l, DS_Dados(), QStringLiteral("LC_COD_FPARTICIPANTE"), QStringLiteral("COD_FPARTICIPANTE"),
        QStringLiteral("Participante (Informe no mínimo quatro dígitos para pesquisa)"), 4);
    LC_COD_FPARTICIPANTE->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    });
    // A blank key leaves SQL untouched, so a row without a participant asks for no key query.
    LC_COD_FPARTICIPANTE->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        if (!Valor.trimmed().isEmpty())
            SQL = TParticipante::SQLComboParticipanteChave(Valor, ContribuinteLogado());
    });
    // Without this filter the lookup's FocusOut would not reach eventFilter, and leaving it would
    // not write the participant.
    LC_COD_FPARTICIPANTE->installEventFilter(this);
    // Evaluated when a lookup builds its SQL, not when the window is built, so the accounts follow
    // the header's current year. A parent of another type gives year 0.
    const auto ano = [this] {
        const auto* c = qobject_cast<const TParametroContabil*>(ObjetoNegocioPai());
        return c != nullptr ? c->cod_exercicio : 0;
    };
    const auto conta = [l, this, ano](const QString& Nome, const QString& Campo,
                                      const QString& Rotulo) {
        TLookupComboVorstal* c = CamposCadastro::Lookup(l, DS_Dados(), Nome, Campo, Rotulo, 0);
        c->SetOnCarregarListaOpcoes([ano](QString& SQL, const QString& Valor) {
            SQL = TContaContabil::SQLComboContaContabil(Valor, ContribuinteLogado(), ano());
        });
        c->SetOnCarregarListaOpcoesEdit([ano](QString& SQL, const QString& Valor) {
            if (!Valor.trimmed().isEmpty())
                SQL =
                    TContaContabil::SQLComboContaContabilChave(Valor, ContribuinteLogado(), ano());
        });
        return c;
    };
    LC_COD_CTA_DEB = conta(QStringLiteral("LC_COD_CTA_DEB"), QStringLiteral("COD_CTA_DEB"),
                           QStringLiteral("Conta Fornecedor"));
    LC_COD_CTA_CRED = conta(QStringLiteral("LC_COD_CTA_CRED"), QStringLiteral("COD_CTA_CRED"),
                            QStringLiteral("Conta Cliente"));
}

void TF_CadParametroParticipante::ConfigurarFormulario() {
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TParametroParticipante::staticMetaObject;
    FTituloFormulario = QStringLiteral("Módulo de Parâmetro de Participantes");
    FTipoOperacao = toBrowser;
    FHelpContext = QStringLiteral("ParametroParticipante");
}

void TF_CadParametroParticipante::AcertarChaveObjetoFilho(TClasseNegocio* /*ObjetoPai*/,
                                                          TClientDataSet* DataSet) {
    const auto* cabecalho = qobject_cast<const TParametroContabil*>(ObjetoNegocioPai());
    // An existing row must keep its key; only an insertion takes the header's.
    if (FTipoOperacao != toInclusao || DataSet == nullptr || cabecalho == nullptr)
        return;
    DataSet->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))
        ->SetAsString(cabecalho->cod_fcontribuinte);
    DataSet->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))
        ->SetAsString(cabecalho->cod_fparticipante);
    DataSet->FieldByName(QStringLiteral("COD_EXERCICIO"))->SetAsLargeInt(cabecalho->cod_exercicio);
    // The field already holds the key here; this gives the lookup the matching query, by the
    // header's taxpayer rather than the login's. A header without a participant leaves the choice
    // to the user.
    if (!cabecalho->cod_fparticipante.trimmed().isEmpty())
        LC_COD_FPARTICIPANTE->SetarValorPadrao(TParticipante::SQLComboParticipanteChave(
            cabecalho->cod_fparticipante, cabecalho->cod_fcontribuinte));
}

void TF_CadParametroParticipante::showEvent(QShowEvent* event) {
    TF_CadastroFilhoPadrao::showEvent(event);
    // When the participant is locked, the focus goes to the customer account, although the
    // supplier account comes first on the form.
    if (LC_COD_FPARTICIPANTE->isEnabled())
        LC_COD_FPARTICIPANTE->setFocus();
    else if (LC_COD_CTA_CRED->isEnabled())
        LC_COD_CTA_CRED->setFocus();
}

void TF_CadParametroParticipante::LC_COD_FPARTICIPANTEExit() {
    TClientDataSet* ds = DS_Dados()->DataSet();
    const QString valor = LC_COD_FPARTICIPANTE->Value().trimmed();
    // The field is written only while the row is being inserted or edited, so merely tabbing
    // through in browse state changes nothing. A blank lookup does not clear a participant already
    // stored.
    if (ds == nullptr || valor.isEmpty() || (ds->State() != dsInsert && ds->State() != dsEdit))
        return;
    ds->FieldByName(QStringLiteral("COD_FPARTICIPANTE"))->SetAsString(valor);
}

bool TF_CadParametroParticipante::eventFilter(QObject* Objeto, QEvent* Evento) {
    if (Objeto == LC_COD_FPARTICIPANTE && Evento->type() == QEvent::FocusOut)
        FuncoesVisuais::Protegido([this] { LC_COD_FPARTICIPANTEExit(); });
    // The event is passed on even after it was handled, so the lookup's own focus-out processing
    // is not cut off here.
    return TF_CadastroFilhoPadrao::eventFilter(Objeto, Evento);
}
