// The automatic ICMS adjustment rows of a document for the DIFAL (the interstate rate
// difference owed to the origin and to the destination state), and the state lookups they use.

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// The order must stay that of the values GravarAjuste puts together: the seven columns of
// kChaveItemDifal, then code, product and rate. Locate pairs names and values by position.
const QString kColunasChaveAjuste = QStringLiteral(
    "COD_FCONTRIBUINTE;COD_FESTABELECIMENTO;COD_FPARTICIPANTE;COD_FDOCTO_FISCAL;"
    "FLG_DOCTO_FISCAL;COD_FSISTEMA;CHV_ESCRITA;COD_AJUSTE_ICMS;COD_FPRODUTO;ALQ_ICMS");

// The seven key columns an adjustment row takes from its item.
const char* const kChaveItemDifal[] = {
    "COD_FCONTRIBUINTE", "COD_FESTABELECIMENTO", "COD_FPARTICIPANTE", "COD_FDOCTO_FISCAL",
    "FLG_DOCTO_FISCAL",  "COD_FSISTEMA",         "CHV_ESCRITA"};

// Fixed parts of an adjustment code, which is state + this + use digit + sequence: SP with use
// digit 3 gives SP239999.
const QString kTipoApuracaoDifal = QStringLiteral("2");
const QString kSequenciaDifal = QStringLiteral("9999");

// A row marked "E" is still in the dataset but counts as deleted. Both passes over the items must
// skip by this same test, or the codes would no longer line up with their items.
bool LinhaExcluidaDifal(TClientDataSet* ds) {
    return ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"))->AsString() ==
           QLatin1String("E");
}

// The first column of the first row; empty when there is none.
QString PrimeiroValor(TConexaoServidor* Conexao, const QString& Sql) {
    // A dataset that did not open and a query without rows both give an empty string, which
    // callers take as "not found".
    TClientDataSet ds;
    Conexao->AbrirSQL(Sql, ds);
    if (!ds.Active() || ds.IsEmpty())
        return QString();
    ds.First();
    // Trimming makes a value of blanks only count as empty too.
    return ds.Fields(0)->AsString().trimmed();
}

}  // namespace

// Chooses the item list by the document's kind: "0" and "1" use one list, "2" and "3" the other.
// Another kind has none, so callers must test for null.
TListaFilhos* TDoctoFiscal::ListaItensDoTipo() const {
    if (Fflg_docto_fiscal == QLatin1String("0") || Fflg_docto_fiscal == QLatin1String("1"))
        return FListaDoctoFiscalItemServico;
    if (Fflg_docto_fiscal == QLatin1String("2") || Fflg_docto_fiscal == QLatin1String("3"))
        return FListaDoctoFiscalItem;
    return nullptr;
}

// State of one side of the operation, empty when not found. With Origem_Destino 0, CNPJ is an
// establishment's code and the state is read from its own row; with another value it is a
// participant's code.
QString TDoctoFiscal::PegarUFPeloCNPJ(const QString& Contribuinte, const QString& CNPJ,
                                      int Origem_Destino) {
    if (Origem_Destino == 0)
        return PrimeiroValor(
            FConexaoServidor,
            QStringLiteral("select cod_fuf from tab_festabelecimento where cod_fcontribuinte = ") +
                TConexaoServidor::Texto(Contribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") + TConexaoServidor::Texto(CNPJ) +
                FiltroLicenca(cnpj_licenca()));
    // A participant's state comes from the first two digits of its municipality's IBGE code:
    // 3550308 gives 35, which is SP. The inner join returns no row when the municipality is
    // missing or matches no state.
    return PrimeiroValor(
        FConexaoServidor,
        QStringLiteral("select uf.cod_fuf from tab_fparticipante pa inner join tab_fuf uf on "
                       "substr(pa.cod_fmunicipio::text, 1, 2) = uf.cod_uf_ibge::text "
                       "where pa.cod_fcontribuinte = ") +
            TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and pa.cod_fparticipante = ") +
            TConexaoServidor::Texto(CNPJ) + FiltroLicenca(cnpj_licenca(), QStringLiteral("pa")) +
            QStringLiteral(" limit 1"));
}

// The same two-digit match for a municipality already at hand, without going through a
// participant.
QString TDoctoFiscal::PegarUFPeloCabecalho(qint64 CodigoMunicipio) {
    return PrimeiroValor(FConexaoServidor,
                         QStringLiteral("select uf.cod_fuf from tab_fuf uf where "
                                        "uf.cod_uf_ibge::text = substr(") +
                             TConexaoServidor::Texto(QString::number(CodigoMunicipio)) +
                             QStringLiteral(", 1, 2) limit 1"));
}

// Derives the use digit of the adjustment code from the second digit of the CFOP: 6202 and 5556 (2
// and 5) give "3", while 6101 (1) gives "0".
QString TDoctoFiscal::PegarUtilizacaoAjustePeloCFOP(int CFOP) {
    const QString segundo = QString::number(CFOP).mid(1, 1);
    bool ok = false;
    const int digito = segundo.toInt(&ok);
    // A one-digit CFOP such as 0 has no second digit, and the empty text is refused here. The
    // rebuild calls this before it touches any adjustment, so the rows are still as they were.
    if (!ok)
        throw EVorstalError(QStringLiteral("'%1' não é um valor inteiro válido").arg(segundo));
    return digito == 2 || digito == 5 ? QStringLiteral("3") : QStringLiteral("0");
}

// The most recent validity date registered for the code, or an empty date when there is none,
// which the caller must test.
TDateTime TDoctoFiscal::PegarDataVigenciaAjuste(const QString& Contribuinte,
                                                const QString& CodigoAjusteICMS) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select aj.dta_vigencia from tab_ajuste_icms aj where "
                       "aj.cod_fcontribuinte = ") +
            TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and aj.cod_ajuste_icms = ") +
            TConexaoServidor::Texto(CodigoAjusteICMS) +
            QStringLiteral(" order by aj.dta_vigencia desc limit 1"),
        ds);
    if (!ds.Active() || ds.IsEmpty())
        return TDateTime();
    ds.First();
    return TDateTime::FromQDate(ds.Fields(0)->AsDate());
}

// Puts together one code, for example MG + "2" + "0" + "9999" = MG209999 for CFOP 6102. It queries
// the state on each call and does not check that one was found; the rebuild composes its codes
// itself, with a cache and that check.
QString TDoctoFiscal::MontarCodigoAjusteICMS(const QString& Contribuinte, const QString& CNPJ,
                                             const QString& Tipo_Apuracao, const QString& Sequencia,
                                             int CFOP, int Origem_Destino) {
    return PegarUFPeloCNPJ(Contribuinte, CNPJ, Origem_Destino) + Tipo_Apuracao +
           PegarUtilizacaoAjustePeloCFOP(CFOP) + Sequencia;
}

// Rebuilds the adjustments from the items in four steps: settle the codes, zero the rows, add up
// the items, drop what stayed at zero. The order matters: amounts are added to matching rows, so
// zeroing must come before, and dropping earlier would remove rows still to be filled.
void TDoctoFiscal::Atualizar_Ajustes_ICMS_Automaticamente() {
    // Every item's codes are settled before any adjustment row changes, so that a side
    // without a state refuses the rebuild as a whole.
    FCodigosAjuste.clear();
    TListaFilhos* lista = ListaItensDoTipo();
    if (lista != nullptr) {
        TClientDataSet* it = lista->DataSetControle();
        // States already looked up, so that many items with the same participant cost one query.
        // An empty result is kept as well.
        QHash<QString, QString> ufs;
        for (it->First(); !it->Eof(); it->Next()) {
            if (LinhaExcluidaDifal(it))
                continue;
            const QString contribuinte =
                it->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->AsString();
            const QString utilizacao = PegarUtilizacaoAjustePeloCFOP(
                int(it->FieldByName(QStringLiteral("COD_FCFOP"))->AsInteger()));
            for (int lado : {0, 1}) {
                const QString codigo =
                    it->FieldByName(lado == 0 ? QStringLiteral("COD_FESTABELECIMENTO")
                                              : QStringLiteral("COD_FPARTICIPANTE"))
                        ->AsString();
                // The side is part of the key because the same code could be both an establishment
                // and a participant, whose states come from different tables.
                const QString chave = QString::number(lado) + QLatin1Char('|') + contribuinte +
                                      QLatin1Char('|') + codigo;
                auto achada = ufs.find(chave);
                if (achada == ufs.end())
                    achada = ufs.insert(chave, PegarUFPeloCNPJ(contribuinte, codigo, lado));
                const double aliquota =
                    it->FieldByName(lado == 0 ? QStringLiteral("ALQ_RECOLHIMENTO_DIFAL")
                                              : QStringLiteral("ALQ_RECOLHIMENTO_DIFAL_DEST"))
                        ->AsFloat();
                // A missing state matters only when this side has a rate. Without one GravarAjuste
                // returns before using the code, so the incomplete code never reaches a row.
                if (achada->isEmpty() && aliquota > 0) {
                    if (lado == 0)
                        throw EVorstalError(
                            QStringLiteral("O estabelecimento %1 não tem UF informada - Ajustes "
                                           "de ICMS não atualizados!")
                                .arg(codigo));
                    // Read only to name the municipality in the message.
                    const QString municipio = PrimeiroValor(
                        FConexaoServidor,
                        QStringLiteral("select cod_fmunicipio from tab_fparticipante where "
                                       "cod_fcontribuinte = ") +
                            TConexaoServidor::Texto(contribuinte) +
                            QStringLiteral(" and cod_fparticipante = ") +
                            TConexaoServidor::Texto(codigo) + FiltroLicenca(cnpj_licenca()));
                    throw EVorstalError(
                        QStringLiteral("O município %1 do participante %2 não corresponde a "
                                       "nenhuma UF - Ajustes de ICMS não atualizados!")
                            .arg(
                                municipio.isEmpty() ? QStringLiteral("(não informado)") : municipio,
                                codigo));
                }
                // Added even when the side has no rate: GerarAjustesICMSItens finds codes by
                // position and counts on two per item, origin first.
                FCodigosAjuste << *achada + kTipoApuracaoDifal + utilizacao + kSequenciaDifal;
            }
        }
    }
    ZerarValoresAjustesICMS();
    GerarAjustesICMSItens();
    ExcluirAjustesICMSZerados();
}

// Zeroes base, rate and value of the rows and leaves VLR_OUTROS alone. With the rate at zero a row
// no longer matches the positive rate GravarAjuste searches by, so the items add up in rows opened
// during the rebuild.
void TDoctoFiscal::ZerarValoresAjustesICMS() {
    TClientDataSet* aj = FListaAjustesICMS->DataSetControle();
    for (aj->First(); !aj->Eof(); aj->Next()) {
        FListaAjustesICMS->AlterarFilho();
        for (const char* c : {"VLR_BASE_CALC_ICMS", "ALQ_ICMS", "VLR_ICMS"})
            aj->FieldByName(QLatin1String(c))->SetAsCurrency(Currency());
        aj->Post();
    }
    aj->First();
}

// Walks the items in the same order and with the same skips as the pass that filled
// FCodigosAjuste. The second item not deleted takes positions 2 (origin) and 3 (destination).
void TDoctoFiscal::GerarAjustesICMSItens() {
    TListaFilhos* lista = ListaItensDoTipo();
    if (lista == nullptr)
        return;
    TClientDataSet* it = lista->DataSetControle();
    qsizetype n = 0;
    for (it->First(); !it->Eof(); it->Next()) {
        if (LinhaExcluidaDifal(it))
            continue;
        GravarAjuste(FCodigosAjuste.value(n++), 0);
        GravarAjuste(FCodigosAjuste.value(n++), 1);
    }
}

// Books one side of the item on which the item list's cursor stands, so the caller must position
// it. Items with equal key, code, product and rate share a row: bases 100 and 50 with values 6 and
// 3 end as one row of 150 and 9.
void TDoctoFiscal::GravarAjuste(const QString& CodigoAjusteICMS, int Origem_Destino) {
    TListaFilhos* lista = ListaItensDoTipo();
    if (lista == nullptr)
        return;
    TClientDataSet* it = lista->DataSetControle();
    const auto item = [it](const char* c) { return it->FieldByName(QLatin1String(c)); };
    const double aliquota =
        item(Origem_Destino == 0 ? "ALQ_RECOLHIMENTO_DIFAL" : "ALQ_RECOLHIMENTO_DIFAL_DEST")
            ->AsFloat();
    const Currency valor = item(Origem_Destino == 0 ? "VLR_DIFAL" : "VLR_DIFAL_DEST")->AsCurrency();
    if (aliquota <= 0)
        return;
    const Currency base = item("VLR_BASE_CALC_ICMS_DIF")->AsCurrency();

    TClientDataSet* aj = FListaAjustesICMS->DataSetControle();
    const auto ajuste = [aj](const char* c) { return aj->FieldByName(QLatin1String(c)); };
    QVariantList chave;
    for (const char* c : kChaveItemDifal)
        chave << item(c)->Value();
    chave << CodigoAjusteICMS << item("COD_FPRODUTO")->Value() << aliquota;
    if (aj->Locate(kColunasChaveAjuste, chave, loCaseInsensitive)) {
        FListaAjustesICMS->AlterarFilho();
        ajuste("VLR_BASE_CALC_ICMS")
            ->SetAsCurrency(ajuste("VLR_BASE_CALC_ICMS")->AsCurrency() + base);
        ajuste("ALQ_ICMS")->SetAsFloat(aliquota);
        ajuste("VLR_ICMS")->SetAsCurrency(ajuste("VLR_ICMS")->AsCurrency() + valor);
        aj->Post();
        return;
    }
    // Tested after the search: an item without a positive base can add to an existing row but does
    // not open one.
    if (base <= Currency())
        return;
    // Queried before the row is opened, so that a failing query leaves no half-filled row behind.
    const TDateTime vigencia =
        PegarDataVigenciaAjuste(item("COD_FCONTRIBUINTE")->AsString(), CodigoAjusteICMS);
    FListaAjustesICMS->IncluirFilho();
    for (const char* c : kChaveItemDifal)
        ajuste(c)->SetValue(item(c)->Value());
    // The product's key includes its activity kind.
    for (const char* c : {"COD_FPRODUTO", "COD_FTIPO_ATIV_ITEM"})
        ajuste(c)->SetValue(item(c)->Value());
    ajuste("COD_AJUSTE_ICMS")->SetAsString(CodigoAjusteICMS);
    ajuste("COD_OBSERVACAO_FISCAL")->SetAsString(QStringLiteral("0"));
    ajuste("VLR_BASE_CALC_ICMS")->SetAsCurrency(base);
    ajuste("ALQ_ICMS")->SetAsFloat(aliquota);
    ajuste("VLR_ICMS")->SetAsCurrency(valor);
    if (!vigencia.Vazia())
        ajuste("DTA_VIGENCIA_AJUSTE")->SetAsDate(vigencia.ToQDate());
    aj->Post();
}

// Walks by row number because deleting changes the row count and the positions, both read again on
// each turn. If row 1 was never stored and is deleted, the old row 2 is examined next, again as
// row 1.
void TDoctoFiscal::ExcluirAjustesICMSZerados() {
    TClientDataSet* aj = FListaAjustesICMS->DataSetControle();
    int linha = 1;
    while (linha <= aj->RecordCount()) {
        aj->SetRecNo(linha);
        // Both amounts must be zero; a row with only one of them at zero stays.
        if (aj->FieldByName(QStringLiteral("VLR_BASE_CALC_ICMS"))->AsCurrency() == Currency() &&
            aj->FieldByName(QStringLiteral("VLR_ICMS"))->AsCurrency() == Currency()) {
            // Read before the deletion, after which the cursor may stand on another row.
            const bool gravada =
                aj->FieldByName(QStringLiteral("FLG_STATUS_PERSISTENTE"))->AsString() ==
                QLatin1String("S");
            FListaAjustesICMS->ExcluirFilho();
            // A row never stored is gone: the next one now has its place.
            if (!gravada)
                continue;
        }
        ++linha;
    }
    aj->First();
}
