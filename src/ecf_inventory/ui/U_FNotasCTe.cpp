/*
 * Builds the form that ties an NF-e key to a freight document and fills the rest of a new row from
 * that parent document. The constructor binds the editors to DS_Dados, ConfigurarFormulario names
 * the business class and starts in browse mode, and AcertarChaveObjetoFilho copies the parent's
 * keys once the operation is an insertion.
 */
#include "U_FNotasCTe.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "U_CamposCadastro.h"
#include "U_ClientDataSet.h"
#include "U_DBEditVorstal.h"
#include "U_DoctoExJanela.h"
#include "U_DoctoFiscalFilhoJanela.h"
#include "U_Estabelecimento.h"
#include "U_LookupComboVorstal.h"
#include "U_NotasCTe.h"
#include "U_Participante.h"

using DoctoFiscalFilhoJanela::ContribuinteLogado;

TF_FNotasCTe::TF_FNotasCTe(QWidget* owner, TConexaoServidor* ConexaoServidor,
                           TClasseNegocio* ObjetoPai)
    : TF_CadastroFilhoPadrao(owner, ConexaoServidor, ObjetoPai) {
    setObjectName(QStringLiteral("F_FNotasCTe"));
    auto* raiz = new QVBoxLayout(P_Dados());
    auto* grupo =
        new QGroupBox(QStringLiteral("Dados do Cabeçalho do Documento Fiscal"), P_Dados());
    grupo->setObjectName(QStringLiteral("GB_Cabecalho"));
    raiz->addWidget(grupo);
    auto* l = new QFormLayout(grupo);
    E_Estabelecimento = CamposCadastro::Lookup(l, DS_Dados(), QStringLiteral("E_Estabelecimento"),
                                               QStringLiteral("COD_FESTABELECIMENTO"),
                                               QStringLiteral("Estabelecimento"), 0);
    // The logged taxpayer is read each time a list is loaded, not once when the window is built.
    E_Estabelecimento->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimento(ContribuinteLogado(), Valor);
    });
    E_Estabelecimento->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TEstabelecimento::SQLComboEstabelecimentoChave(ContribuinteLogado(), Valor);
    });
    // Disabled because the establishment comes from the parent document, as does the participant
    // below.
    E_Estabelecimento->setEnabled(false);
    cb_Participante = CamposCadastro::Lookup(l, DS_Dados(), QStringLiteral("cb_Participante"),
                                             QStringLiteral("COD_FPARTICIPANTE"),
                                             QStringLiteral("Participante"), 0);
    // The participant queries take the value first and the taxpayer second, the reverse of the
    // establishment ones; both are text, so the compiler would not notice a swap.
    cb_Participante->SetOnCarregarListaOpcoes([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipante(Valor, ContribuinteLogado());
    });
    cb_Participante->SetOnCarregarListaOpcoesEdit([](QString& SQL, const QString& Valor) {
        SQL = TParticipante::SQLComboParticipanteChave(Valor, ContribuinteLogado());
    });
    cb_Participante->setEnabled(false);
    E_CodDocto =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_CodDocto"),
                             QStringLiteral("COD_FDOCTO_CTE"), QStringLiteral("Cód. Docto."));
    E_NumDocto =
        CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_NumDocto"),
                             QStringLiteral("NUM_DOCTO_EX"), QStringLiteral("Núm. Docto."));
    E_ChvNF = CamposCadastro::Edit(l, DS_Dados(), QStringLiteral("E_ChvNF"),
                                   QStringLiteral("CHV_NFE"), QStringLiteral("Chave da NFe"));
    // Restricts the characters only; the length of the key is not checked here.
    DoctoExJanela::SomenteDigitos(E_ChvNF);
}

TF_FNotasCTe::~TF_FNotasCTe() = default;

void TF_FNotasCTe::ConfigurarFormulario() {
    // The base settings come first so that the assignments below have the last word.
    TF_CadastroFilhoPadrao::ConfigurarFormulario();
    FClasseObjeto = &TNotasCTe::staticMetaObject;
    FTituloFormulario = QStringLiteral("Notas Fiscais Vinculadas ao CTe.:");
    FHelpContext = QStringLiteral("FNotasCTe");
    // AcertarChaveObjetoFilho does nothing until this becomes toInclusao.
    FTipoOperacao = toBrowser;
    FNomeCampoAutoInc.clear();
}

// Acts on insertions only, so opening an existing row leaves its keys as they were stored.
void TF_FNotasCTe::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai, TClientDataSet* DataSet) {
    if (ObjetoPai == nullptr || DataSet == nullptr || FTipoOperacao != toInclusao)
        return;
    using DoctoExJanela::Definir;
    using DoctoExJanela::Texto;
    // The taxpayer is the parent's, not the logged one, and also goes into both default queries
    // below. An attribute that is null arrives here as empty text.
    const QString contribuinte = Texto(ObjetoPai, QStringLiteral("cod_fcontribuinte"));
    const QString estabelecimento = Texto(ObjetoPai, QStringLiteral("cod_festabelecimento"));
    const QString participante = Texto(ObjetoPai, QStringLiteral("cod_fparticipante"));
    Definir(DataSet, QStringLiteral("COD_FCONTRIBUINTE"), contribuinte);
    E_Estabelecimento->SetarValorPadrao(
        TEstabelecimento::SQLComboEstabelecimento(contribuinte, estabelecimento));
    Definir(DataSet, QStringLiteral("COD_FESTABELECIMENTO"), estabelecimento);
    cb_Participante->SetarValorPadrao(
        TParticipante::SQLComboParticipante(participante, contribuinte));
    Definir(DataSet, QStringLiteral("COD_FPARTICIPANTE"), participante);
    Definir(DataSet, QStringLiteral("NUM_DOCTO_EX"),
            ObjetoPai->RetornaValorAtributo(QStringLiteral("num_docto_ex")));
    // The column names differ: the parent's cod_fdocto_ex is stored in this row as COD_FDOCTO_CTE.
    // Code and number are passed as variants, without going through text.
    Definir(DataSet, QStringLiteral("COD_FDOCTO_CTE"),
            ObjetoPai->RetornaValorAtributo(QStringLiteral("cod_fdocto_ex")));
}
