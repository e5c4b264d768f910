/*
 * Validates the daily summary of a fiscal printer, derives its gross and net totals from the grand
 * total counters, and writes its child rows. CalculaSomaBases adds up the taxable bases of the
 * rate lines and the untaxed totals, and EfetuarPreValidacao compares that sum with the net value.
 * The sums live in the object between the two calls, so they must be refreshed after a change to
 * the lines or untaxed totals and before validation. The remaining methods supply sequence
 * numbers, the listing query and column captions.
 */
#include "U_MR_CAB.h"

#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CupomECF.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_MR_DET.h"
#include "U_MovtoECF.h"
#include "U_VorstalException.h"

namespace {

// Keys must be upper case, because DescricaoCampo upper-cases the requested name before comparing
// it. Captions are UTF-8 bytes and are decoded as such on return.
constexpr std::pair<const char*, const char*> kDescricoesMapaResumo[] = {
    {"COD_FCONTRIBUINTE", "Contribuinte"},
    {"COD_FESTABELECIMENTO", "Estabelecimento"},
    {"NUM_ID", "Código"},
    {"NUM_ECF", "ECF"},
    {"DTA_MOVIMENTO", "Data"},
    {"NUM_SEQ_OPERACAO", "Sequência"},
    {"NUM_FUNCAO", "Função"},
    {"NUM_CUPOM_INI", "Cupom Inicial"},
    {"NUM_CUPOM_FIM", "Cupom Final"},
    {"NUM_CONT_CRO", "CRO"},
    {"NUM_CONT_CRZ", "CRZ"},
    {"NUM_CONT_REDUCAO", "Cont. de Redução"},
    {"NUM_CONT_DOC_CANC", "Cont. Doc. Canceladas"},
    {"VLR_GT_INICIAL", "Vlr GT Inicial"},
    {"VLR_GT_FINAL", "Vlr GT Final"},
    {"VLR_TOT_BRT", "Vlr Total Bruto"},
    {"VLR_TOT_CANCEL", "Canceladas"},
    {"VLR_TOT_DESCONTO", "Desconto"},
    {"VLR_TOT_ACRESCIMO", "Acréscimo"},
    {"VLR_TOT_LIQ", "Vlr Total Líquido"},
    {"VLR_TOT_DIFERIMENTO", "Diferimento"},
    {"VLR_TOT_SUSPENSAO", "Suspensão"},
    {"VLR_TOT_SUBSTITUTO", "Subst. Tributária"},
    {"VLR_TOT_ISENTAS", "Isentas"},
    {"VLR_TOT_NAO_TRIBUTADO", "Não Tributadas"},
    {"VLR_TOT_REDUZIDA", "Reduzida"},
    {"FLG_IND_EQUIPAMENTO", "Equipamento "},
    {"FLG_TP_OBTENCAO_INFO", "Modo de Obtenção de Informação "},
    {"FLG_TP_ARREDONDAMENTO", "Arredondamento "},
    {"LJ_ASSOCIACAO", "Associação"},
    {"LJ_CODIG", "Loja"},
    {"NOM_FSISTEMA", "Sistema Origem"},
};

// Brings a double to fixed point before it is compared or summed, so binary fraction residue
// cannot build up across additions or tip a comparison.
Currency Moeda(double v) {
    return Currency::FromDouble(v);
}

}  // namespace

TMRCAB::TMRCAB(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {
    // The map, its rate lines and the coupon items edited with it are written together.
    FFlgControlaTransacao = true;
}

TMRCAB::~TMRCAB() = default;

void TMRCAB::CriarObjetosFilhos() {
    FListaMRDET =
        new TListaFilhos(FConexaoServidor, nullptr, &TMRDET::staticMetaObject, this, this);
    FListaDoctoECFCupom =
        new TListaFilhos(FConexaoServidor, nullptr, &TCupomECF::staticMetaObject, this, this);
    FListaDoctoECFCupomItens =
        new TListaFilhos(FConexaoServidor, nullptr, &TMovtoECF::staticMetaObject, this, this);
}

// Pointers are cleared after deletion, so the null tests in ProcessarFilhos and CalculaSomaBases
// hold and a second call does nothing.
void TMRCAB::DestruirObjetosFilhos() {
    delete FListaDoctoECFCupomItens;
    FListaDoctoECFCupomItens = nullptr;
    delete FListaDoctoECFCupom;
    FListaDoctoECFCupom = nullptr;
    delete FListaMRDET;
    FListaMRDET = nullptr;
}

// Rounds to whole units with ties going to the even neighbour: 2.50 gives 2, 3.50 gives 4, and
// 2.51 gives 3.
qint64 TMRCAB::UnidadesInteiras(const Currency& Valor) {
    const qint64 raw = Valor.Raw();
    qint64 inteiro = raw / Currency::Escala;
    qint64 resto = raw % Currency::Escala;
    // C++ division truncates toward zero, so a negative amount is shifted to its floor with a
    // positive remainder. For -2.50 this gives -3 and a remainder of one half; the tie rule then
    // moves the odd -3 up to -2.
    if (resto < 0) {
        resto += Currency::Escala;
        --inteiro;
    }
    const qint64 metade = Currency::Escala / 2;
    if (resto > metade || (resto == metade && (inteiro % 2 != 0)))
        ++inteiro;
    return inteiro;
}

// Besides checking, this overwrites vlr_tot_brt and vlr_tot_liq with derived values, so whatever
// the caller put there is lost.
void TMRCAB::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    if (num_cont_cro <= 0)
        throw EVorstalError(QStringLiteral(
            "O valor do CRO (Posição do Contador de Reinício de Operação) deve ser maior que 0 "
            "(zero)."));
    if (num_cont_crz <= 0)
        throw EVorstalError(QStringLiteral(
            "O valor do CRZ (Posição do Contador de Redução Z) deve ser maior que 0 (zero)."));
    // 30/12/1899 is day zero of Delphi's date type, the value an unfilled date takes there, so it
    // is refused like an invalid one.
    if (!dta_movimento.isValid() || dta_movimento == QDate(1899, 12, 30))
        throw EVorstalError(QStringLiteral("A data da redução é de preenchimento Obrigatório!"));
    // Defaults are filled on insertion only; an update keeps the source system and store values
    // already in the object.
    if (FTipoOperacao == toInclusao) {
        if (cod_fsistema.trimmed().isEmpty())
            cod_fsistema = QStringLiteral("LEDRAVON01");
        if (IntegracaoTarquelo()) {
            lj_associacao = QStringLiteral("0");
            lj_codig = 0;
        }
    }
    const Currency gtInicial = Moeda(vlr_gt_inicial);
    const Currency gtFinal = Moeda(vlr_gt_final);
    // Equal counters are accepted and mean a day with a gross of zero.
    if (gtInicial > gtFinal)
        throw EVorstalError(
            QStringLiteral("O valor de GT Inicial não pode ser maior que GT Final!"));
    const Currency bruto = gtFinal - gtInicial;
    // With counters 1000.00 and 1500.00, surcharge 10.00, discount 20.00 and cancellations 30.00,
    // the gross is 500.00 and the net 460.00.
    const Currency liquido =
        bruto + Moeda(vlr_tot_acrescimo) - Moeda(vlr_tot_desconto) - Moeda(vlr_tot_cancel);
    vlr_tot_brt = bruto.ToDouble();
    vlr_tot_liq = liquido.ToDouble();
    // Each side is rounded on its own and the whole units are compared, so cents may differ.
    // Against a net of 460.00, a sum of 460.40 passes as 460, while 460.60 becomes 461 and is
    // refused.
    if (UnidadesInteiras(VLR_TOT_BC_ITENS + VLR_TOT_NT) != UnidadesInteiras(liquido))
        throw EVorstalError(QStringLiteral(
            "Atenção! O Valor Liquido tem que ser igual ao somatório de Base de Calculo das "
            "Aliquotas + Total não tributado. Verifique!!!"));
}

// Deletion removes the rate lines alone and returns, leaving the coupon items untouched. Any other
// operation writes the rate lines first, then the coupon items; the coupon list itself is not
// written here.
void TMRCAB::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        if (FListaMRDET != nullptr)
            FListaMRDET->ExcluirFilhos();
        return;
    }
    if (FListaMRDET != nullptr)
        FListaMRDET->GravarFilhos();
    if (FListaDoctoECFCupomItens != nullptr)
        FListaDoctoECFCupomItens->GravarFilhos();
}

void TMRCAB::CalculaSomaBases() {
    // Cleared first so that repeated calls do not accumulate, and so that an inactive list yields
    // zero.
    VLR_TOT_BC_ITENS = Currency();
    VLR_TOT_ITENS = Currency();
    if (FListaMRDET != nullptr && FListaMRDET->DataSetControle()->Active()) {
        TClientDataSet* ds = FListaMRDET->DataSetControle();
        const TField* base = ds->FieldByName(QStringLiteral("VLR_BASE_CALC"));
        const TField* tributo = ds->FieldByName(QStringLiteral("VLR_TRIBUTACAO"));
        // Looked up with FindField and tested for null because the maintenance column is optional;
        // without it every row is summed.
        const TField* manutencao = ds->FindField(QStringLiteral("FLG_STATUS_MANUTENCAO"));
        for (ds->First(); !ds->Eof(); ds->Next()) {
            // Rows marked "E" are left out of both sums. The loop header still advances the
            // dataset after continue.
            if (manutencao != nullptr && manutencao->AsString() == QLatin1String("E"))
                continue;
            VLR_TOT_BC_ITENS += Moeda(base->AsFloat());
            VLR_TOT_ITENS += Moeda(tributo->AsFloat());
        }
    }
    // Comes from the object's own fields rather than the rate lines, so it is refreshed even
    // without a list. The reduced-base total is not part of it.
    VLR_TOT_NT = Moeda(vlr_tot_suspensao) + Moeda(vlr_tot_nao_tributado) +
                 Moeda(vlr_tot_diferimento) + Moeda(vlr_tot_substituto) + Moeda(vlr_tot_isentas);
}

bool TMRCAB::IntegracaoTarquelo() {
    // to_regclass answers null for a missing table: no failed statement, so an open
    // transaction is never spoiled.
    return FConexaoServidor->TabelaExiste(QStringLiteral("rclojas"));
}

// A PostgreSQL sequence does not give a number back on rollback, so gaps in num_id are normal.
// Both a failed query and an empty or non-positive result end in the same EVorstalError.
qint64 TMRCAB::PegarProximoSequencial() {
    qint64 valor = 0;
    try {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(QStringLiteral("select nextval('sq_tab_mr_cab') as num_id"), ds);
        if (!ds.IsEmpty())
            valor = ds.Fields(0)->AsLargeInt();
    } catch (const std::exception&) {
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do sequencial (Auto-incremento)"));
    }
    if (valor < 1)
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do sequencial (Auto-incremento)"));
    return valor;
}

// Numbers run per taxpayer, establishment and printer: a highest stored value of 7 gives 8, and a
// printer without rows gets 1. Nothing is reserved, so the number counts as taken only once a row
// carrying it is stored.
qint64 TMRCAB::PegarProximoNR_SEQ_OPER(const QString& Contribuinte, const QString& Estabelecimento,
                                       qint64 NUM_ECF) {
    try {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select coalesce(max(num_seq_operacao), 0) + 1 as proximo from "
                           "tab_mr_cab where cod_fcontribuinte = ") +
                TConexaoServidor::Texto(Contribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") +
                TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and num_ecf = ") +
                QString::number(NUM_ECF),
            ds);
        // An aggregate without grouping returns one row even when nothing matches, so the value 1
        // here is just a fallback.
        return ds.IsEmpty() ? 1 : ds.Fields(0)->AsLargeInt();
    } catch (const std::exception&) {
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do número de sequência da operação."));
    }
}

// FiltroLicenca is appended straight after the condition, so its text has to bring its own
// connective.
QString TMRCAB::SQLListaCadastro() {
    return QStringLiteral("SELECT  MR.* FROM TAB_MR_CAB MR WHERE (MR.cod_fcontribuinte  = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + QLatin1Char(')') +
           FiltroLicenca(cnpj_licenca(), QStringLiteral("MR"));
}

// A column outside the table gives an empty string, not an error.
QString TMRCAB::DescricaoCampo(const QString& NomeCampo) {
    const QString nome = NomeCampo.toUpper();
    for (const auto& [campo, descricao] : kDescricoesMapaResumo)
        if (nome == QLatin1String(campo))
            return QString::fromUtf8(descricao);
    return QString();
}

QString TMRCAB::RetornarDescCampo(const QString& NomeCampo) {
    return DescricaoCampo(NomeCampo);
}
