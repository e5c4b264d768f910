// The importer's entry taxation of a staged item: the classification and rates of the last
// booked entry of the same product from the same supplier, under the same supplier CFOP and
// supplier CST, recomputed on the item by the tax calculators.

#include <QVariant>
#include <memory>

#include "U_AlivioMemoria.h"
#include "U_CalculoIPI.h"
#include "U_CalculoImposto.h"
#include "U_CalculoImpostoComum.h"
#include "U_CalculoPISCOFINS.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_ListaFilhos.h"
#include "U_PlanoMantido.h"
#include "U_RetornaUltimaTransacao.h"

namespace {

// The trailing blanks are part of the value. The calculators, the last-entry query and
// COD_FSISTEMA of a new adjustment row are all given this same text, so trimming it in one place
// would make them disagree.
const QString kSistemaTributacao = QStringLiteral("VOLMERIK  ");
// The window of earlier entries searched, in days up to the server's date.
constexpr qint64 kDiasUltimaEntrada = 360;

// The classification an NF-e goods item takes over from its last entry.
const char* const kCopiadosNFe[] = {
    "COD_FPRODUTO",
    "DES_COMPLEMENTAR",
    "COD_FCFOP",
    "COD_FCST_ICMS",
    "COD_FCST_IPI",
    "COD_FCST_PIS",
    "COD_FCST_COFINS",
    "COD_FNATUREZA_OPERACAO",
    "FLG_APUR_IPI",
    "COD_FENQUADRAMENTO",
    "QTD_BASE_CALC_PIS",
    "ALQ_PIS_QTD",
    "QTD_BASE_CALC_COFINS",
    "ALQ_COFINS_QTD",
    "COD_FCENTRO_CUSTO",
    "UND_ITEM",
    "ALQ_RECOLHIMENTO_DIFAL",
    "VLR_DIFAL",
    "ALQ_FUNDO_POBREZA",
    "VLR_FUNDO_POBREZA",
    "ALQ_RECOLHIMENTO_DIFAL_DEST",
    "VLR_DIFAL_DEST",
};

// What the taxation of an NF-e goods item reads of its last entry besides kCopiadosNFe.
const char* const kLidosUltimaEntrada[] = {
    "COD_FCST_ICMS", "ALQ_ICMS",        "ALQ_ICMS_ST", "IVA",
    "ALQ_RED_ICMS",  "ALQ_RED_ICMS_ST", "COD_FCFOP",   "COD_FCST_IPI",
    "ALQ_IPI",       "COD_FCST_PIS",    "ALQ_PIS",     "ALQ_COFINS",
};

// The classification a CT-e service item takes over from its last entry.
const char* const kCopiadosCTe[] = {
    "COD_FPRODUTO",
    "DES_COMPLEMENTAR",
    "COD_FCFOP",
    "COD_FCST_ICMS",
    "COD_FCST_PIS",
    "COD_FCST_COFINS",
    "COD_FNATUREZA_OPERACAO",
    "COD_FCENTRO_CUSTO",
    "FLG_NAT_FRETE",
    "COD_FNAT_BC_CRED",
    "UND_ITEM",
    "ALQ_RECOLHIMENTO_DIFAL",
    "VLR_DIFAL",
    "ALQ_FUNDO_POBREZA",
    "VLR_FUNDO_POBREZA",
    "ALQ_RECOLHIMENTO_DIFAL_DEST",
    "VLR_DIFAL_DEST",
};

// A field of the row as a number (0 when the dataset has no such field or it is null).
double NumeroTrib(TClientDataSet& Ds, const char* Campo) {
    // An absent column, a null and a stored zero all come back as 0. A column missing from the
    // list the last entries are loaded with therefore counts as a zero rate, without any error.
    const TField* f = Ds.FindField(QLatin1String(Campo));
    return f == nullptr || f->IsNull() ? 0.0 : f->AsFloat();
}

// The item's value net of its discount: VLR_ITEM is the gross value of the goods.
double ValorLiquidoTrib(TClientDataSet& Item) {
    // A gross value of 100.00 with a discount of 10.00 gives 90.00; a null discount counts as 0
    // and leaves the gross value.
    return NumeroTrib(Item, "VLR_ITEM") - NumeroTrib(Item, "VLR_DESCONTO");
}

// A missing field and a null one both give a null string; a stored text is returned as it is,
// blanks included.
QString TextoTrib(TClientDataSet& Ds, const char* Campo) {
    const TField* f = Ds.FindField(QLatin1String(Campo));
    return f == nullptr || f->IsNull() ? QString() : f->AsString();
}

// A field the dataset lacks is skipped silently, which lets goods items, service items and
// adjustments share the same writers. The row isn't put into edit state here: the caller does that
// first.
void GravarCampoTrib(TClientDataSet& Ds, const char* Campo, const QVariant& Valor) {
    if (TField* f = Ds.FindField(QLatin1String(Campo)))
        f->SetValue(Valor);
}

// Amounts are stored with two decimals, while rates keep four through TaxaTrib4.
double ValorTrib2(const Currency& v) {
    return FuncoesBasicas::Arredondar(v.ToDouble(), 2);
}

double TaxaTrib4(double v) {
    return FuncoesBasicas::Arredondar(v, 4);
}

// The supplier's code is a CSOSN: the supplier is in the Simples Nacional.
bool CodigoSimplesNacionalTrib(const QString& Codigo) {
    // The conversion is in base 10, so "060" reads as 60. An empty or non-numeric code leaves ok
    // false and counts as not being a CSOSN.
    bool ok = false;
    const int n = Codigo.trimmed().toInt(&ok);
    return ok && CalculoImposto::EhCSOSN(n);
}

// The ICMS, IPI and PIS/COFINS results into the item row.
void GravarICMS(TClientDataSet& Item, const TCalculoImposto::TRecICMS& r) {
    // Both bases written here are also inputs of CalcularICMSTrib, so the calculation must have
    // read them from the row before this runs.
    GravarCampoTrib(Item, "VLR_BASE_CALC_ICMS", ValorTrib2(r.BaseCalcICMS));
    GravarCampoTrib(Item, "ALQ_ICMS", TaxaTrib4(r.AlqICMS));
    GravarCampoTrib(Item, "VLR_ICMS", ValorTrib2(r.ValorICMS));
    GravarCampoTrib(Item, "VLR_ICMS_ISENTOS", ValorTrib2(r.ValorISENTAS));
    GravarCampoTrib(Item, "VLR_ICMS_OUTROS", ValorTrib2(r.ValorOUTRAS));
    GravarCampoTrib(Item, "VLR_BASE_CALC_ICMS_ST", ValorTrib2(r.BaseCalcICMSST));
    GravarCampoTrib(Item, "ALQ_ICMS_ST", TaxaTrib4(r.AlqICMSST));
    GravarCampoTrib(Item, "VLR_ICMS_ST", ValorTrib2(r.ValorICMSST));
}

// VLR_IPI is an input of the ICMS calculation too. LerTributacaoItem calls this after
// CalcularICMSTrib, so the ICMS sees the IPI the item was staged with, not the one written here.
void GravarIPI(TClientDataSet& Item, const TCalculoIPI::TRecIPI& r) {
    GravarCampoTrib(Item, "VLR_BASE_CALC_IPI", ValorTrib2(r.BaseCalcIPI));
    GravarCampoTrib(Item, "ALQ_IPI", TaxaTrib4(r.AlqIPI));
    GravarCampoTrib(Item, "VLR_IPI", ValorTrib2(r.ValorIPI));
}

void GravarPISCOFINS(TClientDataSet& Item, const TCalculoPISCOFINS::TRecPISCOFINS& r) {
    GravarCampoTrib(Item, "VLR_BASE_CALC_PIS", ValorTrib2(r.BaseCalcPIS));
    GravarCampoTrib(Item, "ALQ_PIS", TaxaTrib4(r.AlqPIS));
    GravarCampoTrib(Item, "VLR_PIS", ValorTrib2(r.ValorPIS));
    GravarCampoTrib(Item, "VLR_BASE_CALC_COFINS", ValorTrib2(r.BaseCalcCOFINS));
    GravarCampoTrib(Item, "ALQ_COFINS", TaxaTrib4(r.AlqCOFINS));
    GravarCampoTrib(Item, "VLR_COFINS", ValorTrib2(r.ValorCOFINS));
}

// N is deduced from the array, so a list can grow or shrink without a count to keep in step.
template <std::size_t N>
void CopiarClassificacaoTrib(TClientDataSet& Item, TClientDataSet& Ultima,
                             const char* const (&Campos)[N]) {
    // A column the last entry wasn't read with leaves the item's own value in place. The amounts
    // and the ICMS, IPI and PIS/COFINS percentage rates aren't in the lists, because the
    // calculators' results supply them.
    for (const char* campo : Campos)
        if (const TField* origem = Ultima.FindField(QLatin1String(campo)))
            GravarCampoTrib(Item, campo, origem->Value());
    // The account plan isn't inherited: it is set to "0" whatever the last entry had.
    GravarCampoTrib(Item, "COD_FPLANO_CONTAS", QStringLiteral("0"));
}

// An item's key among the last entries read for its document.
QString ChaveUltimaEntrada(const QString& Produto, const QString& Cfop, const QString& Cst) {
    // The separator keeps the parts distinct: without it, product "1" with CFOP "23" and product
    // "12" with CFOP "3" would start alike. The texts aren't trimmed or normalised, so the loading
    // side and the looking-up side must supply them in the same form.
    return Produto + QChar(0x1f) + Cfop + QChar(0x1f) + Cst;
}

// The ICMS of the item from the last entry's code and rates.
void CalcularICMSTrib(TCalculoImposto& Icms, TClientDataSet& Item, TClientDataSet& Ultima) {
    // The code, the rates, the IVA and the reductions come from the last entry; the bases, the IPI
    // and the value come from the item. The value passed includes the freight: 100.00 gross, 10.00
    // discount and 5.00 freight give 95.00.
    Icms.CalculaICMS(kSistemaTributacao, TextoTrib(Ultima, "COD_FCST_ICMS"),
                     NumeroTrib(Item, "VLR_BASE_CALC_ICMS"),
                     NumeroTrib(Item, "VLR_BASE_CALC_ICMS_ST"), NumeroTrib(Ultima, "ALQ_ICMS"),
                     NumeroTrib(Ultima, "ALQ_ICMS_ST"), NumeroTrib(Ultima, "IVA"),
                     NumeroTrib(Ultima, "ALQ_RED_ICMS"), NumeroTrib(Ultima, "ALQ_RED_ICMS_ST"),
                     NumeroTrib(Item, "VLR_IPI"),
                     ValorLiquidoTrib(Item) + NumeroTrib(Item, "VLR_FRETE"));
    GravarICMS(Item, Icms.outRecICMS());
}

}  // namespace

// Fills what is common to all items of a document. Product, CFOP and CST are left to the caller:
// LerTributacaoItem sets them on the query, and CarregarUltimasEntradas passes them as keys.
void TImportaXmlNfe::PrepararConsultaUltimaEntrada(TRetornaUltimaTransacao& Consulta,
                                                   const TEDoctoFiscal& Docto, bool CTe) const {
    // The date already held is preferred, which spares a trip to the server for each item; the
    // server is asked only when that date isn't valid.
    Consulta.dta_mov_atual = TDateTime::FromQDate(FDataServidorEntrada.isValid()
                                                      ? FDataServidorEntrada
                                                      : FConexaoServidor->PegarDataServidorBD());
    Consulta.cod_fcontribuinte = Docto.cod_fcontribuinte;
    Consulta.cod_festabelecimento = Docto.cod_festabelecimento;
    Consulta.cod_fparticipante = Docto.cod_fparticipante;
    Consulta.flg_docto_fiscal = Docto.flg_docto_fiscal();
    Consulta.cod_ftipo_ativ_item = CTe ? QStringLiteral("9") : QStringLiteral("0");
    Consulta.num_dias_base_consulta = kDiasUltimaEntrada;
    Consulta.num_registros_retornados = 1;
    Consulta.cod_fsistema = kSistemaTributacao;
}

// Reads the last entries of a document's goods items in one go, so that LerTributacaoItem finds
// them without a query per item. It always prepares the query for goods; service items of a CT-e
// are looked up one by one.
void TImportaXmlNfe::CarregarUltimasEntradas(
    TEDoctoFiscal& Docto, const QList<TRetornaUltimaTransacao::TChaveItem>& Chaves) {
    // Discarding comes first, so that an empty key list or an exception further down leaves
    // nothing loaded instead of another document's rows.
    DescartarUltimasEntradas();
    if (Chaves.isEmpty())
        return;
    TRetornaUltimaTransacao consulta(FConexaoServidor);
    PrepararConsultaUltimaEntrada(consulta, Docto, false);
    // Only the columns the taxation reads, those the item table has: the same for every
    // document of the run.
    if (FColunasUltimaEntrada.isEmpty()) {
        // The condition is never true, so the statement brings the table's columns and no rows.
        const TFieldDefs& doItem = FConexaoServidor->ColunasDaConsulta(
            QStringLiteral("select * from tab_fdocto_fiscal_item where 1 = 0"));
        QStringList colunas;
        // Names are compared in lower case and added once: COD_FCFOP stands in both lists but is
        // asked for a single time. A name the table lacks is left out, since selecting it would
        // make the statement fail.
        const auto incluir = [&](const char* Coluna) {
            const QString nome = QString::fromLatin1(Coluna).toLower();
            if (doItem.Find(nome) != nullptr && !colunas.contains(nome))
                colunas << nome;
        };
        for (const char* c : kLidosUltimaEntrada)
            incluir(c);
        for (const char* c : kCopiadosNFe)
            incluir(c);
        FColunasUltimaEntrada = colunas;
    }
    auto linhas = std::make_unique<TClientDataSet>();
    const TInstrucaoParametrizada instrucao =
        consulta.InstrucaoUltimoMovimentoItens(Chaves, FColunasUltimaEntrada);
    if (TPlanoMantido::Aplicavel(FConexaoServidor) && !instrucao.Vazia()) {
        // Once the booked items outnumber those of a few thousand documents, the server weighs
        // its kept plan for this statement above one made for the values and plans every
        // document's lookup anew, at more than it costs to run; the kept plan walks the same
        // indexes. It runs on the kept plan, the session's choice given back in the same round
        // trip.
        TClientDataSet manter;
        TClientDataSet devolver;
        // The order matters: the first statement sets the plan choice, the second runs under it
        // and the third restores it. The result sets of the first and third aren't used.
        FConexaoServidor->CarregarSQLs({TCargaSQL::Abrindo(TPlanoMantido::Manter(), manter),
                                        TCargaSQL::Abrindo(instrucao, *linhas),
                                        TCargaSQL::Abrindo(TPlanoMantido::Devolver(), devolver)});
    } else
        FConexaoServidor->AbrirInstrucao(instrucao, *linhas);
    // Each key asked for starts at 0, meaning "searched, nothing found". That differs from a key
    // absent from the map, which was never searched and makes LerTributacaoItem run its own query.
    QHash<QString, int> linhaPorChave;
    for (const TRetornaUltimaTransacao::TChaveItem& c : Chaves)
        linhaPorChave.insert(ChaveUltimaEntrada(c.cod_fproduto, c.cfop, c.csticms), 0);
    if (linhas->Active())
        for (linhas->First(); !linhas->Eof(); linhas->Next()) {
            // NUM_CHAVE is the zero-based position of the key in Chaves, which is how a row is
            // tied back to its item; a number outside the list is ignored.
            const qint64 n = linhas->FieldByName(QStringLiteral("NUM_CHAVE"))->AsInteger();
            if (n < 0 || n >= Chaves.size())
                continue;
            const TRetornaUltimaTransacao::TChaveItem& c = Chaves.at(int(n));
            // The row is remembered by its record number, which starts at 1 and so never collides
            // with the 0 above. Should two rows carry the same key, the later one wins.
            linhaPorChave.insert(ChaveUltimaEntrada(c.cod_fproduto, c.cfop, c.csticms),
                                 linhas->RecNo());
        }
    // The rows and the map must be replaced together, as the record numbers mean something only
    // within this dataset and its present order. The document is set last and marks whom they
    // belong to.
    FUltimasEntradas = std::move(linhas);
    FUltimaEntradaLinha = std::move(linhaPorChave);
    FUltimasEntradasDocto = &Docto;
}

void TImportaXmlNfe::DescartarUltimasEntradas() {
    // With no document set, LerTributacaoItem ignores the map altogether, so the three members are
    // cleared as one.
    FUltimasEntradasDocto = nullptr;
    FUltimaEntradaLinha.clear();
    FUltimasEntradas.reset();
}

QString TImportaXmlNfe::AjusteDiferencialContribuinte() {
    // A flag, not an empty text, tells whether the code was read: a taxpayer without a code would
    // otherwise be queried again for each item. If the query throws, the flag stays false and the
    // next call tries again.
    if (!FAjusteDiferencialLido) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select cod_ajuste_icms from tab_fcontribuinte where ") +
                FiltroContribuinte(),
            ds);
        if (ds.Active() && !ds.IsEmpty()) {
            ds.First();
            FAjusteDiferencial = ds.FieldByName(QStringLiteral("COD_AJUSTE_ICMS"))->AsString();
        }
        FAjusteDiferencialLido = true;
    }
    return FAjusteDiferencial;
}

// Taxes the current row of the document's item list, so the caller must have positioned it. The
// last entry is found first, then ICMS, rate difference, IPI and PIS/COFINS are worked in that
// order, and the classification is copied before the single Post. Without a last entry the item
// stays as staged.
void TImportaXmlNfe::LerTributacaoItem(TEDoctoFiscal* EDocFiscal) {
    const bool cte = EDocFiscal->flg_docto_fiscal() == QLatin1String("6");
    TClientDataSet& item =
        *(cte ? EDocFiscal->ListaEDoctoFiscalItemServico() : EDocFiscal->ListaEDoctoFiscalItem())
             ->DataSetControle();

    TCalculoImposto icms(FConexaoServidor);
    icms.SetCodFContribuinte(FContribuinte);
    icms.SetCnpjLicenca(FCnpjLicenca);
    icms.SetAjusteDiferencial(AjusteDiferencialContribuinte());
    TCalculoIPI ipi(FConexaoServidor);
    TCalculoPISCOFINS piscofins(FConexaoServidor);

    TRetornaUltimaTransacao consulta(FConexaoServidor);
    PrepararConsultaUltimaEntrada(consulta, *EDocFiscal, cte);
    // The supplier's own CFOP and CST are in the _DIF fields; COD_FCFOP and COD_FCST_ICMS receive
    // the entry's codes further down. The query object keeps these texts, so they remain available
    // after the item row is overwritten.
    consulta.cod_fproduto = TextoTrib(item, "COD_FPRODUTO");
    consulta.cfop = TextoTrib(item, "COD_FCFOP_DIF");
    consulta.csticms = TextoTrib(item, "COD_FCST_ICMS_DIF");
    consulta.cod_ajuste_icms = icms.AjusteDiferencial();

    // The item's last entry: read with the document's other items, or alone.
    TClientDataSet lida;
    TClientDataSet* origem = &lida;
    // The end iterator stands for "not loaded": a CT-e, rows loaded for another document, or a key
    // that wasn't in the list.
    const auto lidaAntes = cte || FUltimasEntradasDocto != EDocFiscal
                               ? FUltimaEntradaLinha.constEnd()
                               : FUltimaEntradaLinha.constFind(ChaveUltimaEntrada(
                                     consulta.cod_fproduto, consulta.cfop, consulta.csticms));
    if (lidaAntes != FUltimaEntradaLinha.constEnd()) {
        // The key was already searched without result, so a second query would be wasted.
        if (*lidaAntes == 0)
            return;
        // This moves the cursor of the shared dataset, and the reads of the last entry below
        // follow it. Nothing may reposition that dataset until the item is finished.
        FUltimasEntradas->SetRecNo(*lidaAntes);
        origem = FUltimasEntradas.get();
    } else {
        FConexaoServidor->AbrirSQL(
            cte ? consulta.SQLUltimosMovimentosEX() : consulta.SQLUltimosMovimentos(), lida, false,
            1);
        // Nothing has been put into edit state yet, so there is nothing to cancel on this way out.
        if (!lida.Active() || lida.IsEmpty())
            return;
        lida.First();
    }
    TClientDataSet& ultima = *origem;
    TClientDataSet ultimoAjuste;

    // Taken before the try block because the handler needs it to cancel an open adjustment.
    TClientDataSet* ajustes = EDocFiscal->ListaEAjustesICMS()->DataSetControle();
    try {
        item.Edit();
        if (cte) {
            CalcularICMSTrib(icms, item, ultima);
            // A service item gets IPI code 00 with rate 0. Its IPI and PIS/COFINS calculations
            // take VLR_ITEM whole, while the goods path below takes off the discount first.
            ipi.CalculaIPI(kSistemaTributacao, QStringLiteral("00"), 0,
                           NumeroTrib(item, "VLR_ITEM"), 0);
            GravarIPI(item, ipi.outRecIPI());
            piscofins.CalculaPISCOFINS(kSistemaTributacao, TextoTrib(ultima, "COD_FCST_PIS"),
                                       NumeroTrib(ultima, "ALQ_PIS"),
                                       NumeroTrib(ultima, "ALQ_COFINS"),
                                       NumeroTrib(item, "VLR_ITEM"));
            GravarPISCOFINS(item, piscofins.outRecPISCOFINS());
            CopiarClassificacaoTrib(item, ultima, kCopiadosCTe);
            item.Post();
            AlivioMemoria::Aliviar();
            return;
        }

        const QString cstEntrada = TextoTrib(ultima, "COD_FCST_ICMS");
        // The calculator holds these between calls, so they are set before it runs: the CFOP and
        // CST of the last entry, and the CST the supplier used.
        icms.SetCFOP(TextoTrib(ultima, "COD_FCFOP"));
        icms.SetCstEnt(consulta.csticms);
        icms.SetCstProduto(cstEntrada);
        CalcularICMSTrib(icms, item, ultima);

        // The rate difference of goods bought in another state for use or consumption.
        const double baseDiferencial = NumeroTrib(item, "VLR_BASE_CALC_ICMS_DIF");
        // The base comes from the item's _DIF field, while the internal rate is the ICMS rate of
        // the last entry.
        icms.SetBaseDiferencial(baseDiferencial);
        icms.SetAlqInterna(NumeroTrib(ultima, "ALQ_ICMS"));
        icms.SetParticipanteSN(CodigoSimplesNacionalTrib(consulta.csticms));
        icms.SetCstProduto(cstEntrada);
        icms.CalculaDiferencial(TextoTrib(item, "COD_FESTABELECIMENTO"),
                                TextoTrib(item, "COD_FPARTICIPANTE"),
                                NumeroTrib(item, "ALQ_ICMS_DIF"), NumeroTrib(item, "VLR_ICMS_DIF"));
        // The calculator's result only decides whether there is a difference; the tax is worked
        // out here from its two rates. With 18 and 12 percent on a base of 1000.00, the rate is 6
        // and the tax 60.00.
        if (icms.Diferencial() > 0) {
            const double aliquota = icms.AlqInterna() - icms.AlqInterestadual();
            const double imposto =
                FuncoesBasicas::Arredondar(aliquota / 100.0 * baseDiferencial, 2);
            GravarCampoTrib(item, "BC_DIFERENCIAL", FuncoesBasicas::Arredondar(baseDiferencial, 2));
            GravarCampoTrib(item, "ALQ_INTERNA", TaxaTrib4(icms.AlqInterna()));
            GravarCampoTrib(item, "ALQ_INTERESTADUAL", TaxaTrib4(icms.AlqInterestadual()));
            const QString produto = consulta.cod_fproduto;
            bool achou = false;
            // An adjustment is kept per product and code, so a second item of the same product
            // adds to the first one's row. The loop stops on the match because the Edit below acts
            // on the current row.
            for (ajustes->First(); !ajustes->Eof(); ajustes->Next())
                if (TextoTrib(*ajustes, "COD_FPRODUTO") == produto &&
                    TextoTrib(*ajustes, "COD_AJUSTE_ICMS") == consulta.cod_ajuste_icms) {
                    achou = true;
                    break;
                }
            if (achou) {
                ajustes->Edit();
                // Base and tax are summed and the other fields kept: a row of 1000.00 and 60.00
                // followed by an item of 500.00 and 30.00 becomes 1500.00 and 90.00.
                GravarCampoTrib(
                    *ajustes, "VLR_BASE_CALC_ICMS",
                    FuncoesBasicas::Arredondar(
                        NumeroTrib(*ajustes, "VLR_BASE_CALC_ICMS") + baseDiferencial, 2));
                GravarCampoTrib(
                    *ajustes, "VLR_ICMS",
                    FuncoesBasicas::Arredondar(NumeroTrib(*ajustes, "VLR_ICMS") + imposto, 2));
            } else {
                EDocFiscal->ListaEAjustesICMS()->IncluirFilho();
                GravarCampoTrib(*ajustes, "COD_FCONTRIBUINTE", consulta.cod_fcontribuinte);
                GravarCampoTrib(*ajustes, "COD_FESTABELECIMENTO", consulta.cod_festabelecimento);
                GravarCampoTrib(*ajustes, "COD_FPARTICIPANTE", consulta.cod_fparticipante);
                GravarCampoTrib(*ajustes, "FLG_DOCTO_FISCAL", consulta.flg_docto_fiscal);
                GravarCampoTrib(*ajustes, "COD_FSISTEMA", kSistemaTributacao);
                GravarCampoTrib(*ajustes, "COD_FTIPO_ATIV_ITEM", 0);
                // The document code and the CHV_ESCRITA are copied from the item, so the
                // adjustment carries the same keys as the item it stems from.
                GravarCampoTrib(*ajustes, "COD_EDOCTO_FISCAL",
                                item.FieldByName(QStringLiteral("COD_EDOCTO_FISCAL"))->Value());
                GravarCampoTrib(*ajustes, "CHV_ESCRITA",
                                item.FieldByName(QStringLiteral("CHV_ESCRITA"))->Value());
                GravarCampoTrib(*ajustes, "COD_FPRODUTO", produto);
                GravarCampoTrib(*ajustes, "COD_AJUSTE_ICMS", consulta.cod_ajuste_icms);
                GravarCampoTrib(*ajustes, "VLR_BASE_CALC_ICMS",
                                FuncoesBasicas::Arredondar(baseDiferencial, 2));
                GravarCampoTrib(*ajustes, "ALQ_ICMS", TaxaTrib4(aliquota));
                GravarCampoTrib(*ajustes, "VLR_ICMS", imposto);
                GravarCampoTrib(*ajustes, "VLR_OUTROS", 0.0);
                // The last stored adjustment is only read for a new row, the one that uses it.
                FConexaoServidor->AbrirSQL(consulta.SQLUltimosAjustesICMS(), ultimoAjuste, false,
                                           1);
                // When no earlier adjustment exists, the observation and validity fields are left
                // as the new row has them.
                if (ultimoAjuste.Active() && !ultimoAjuste.IsEmpty()) {
                    ultimoAjuste.First();
                    for (const char* campo : {"COD_OBSERVACAO_FISCAL", "DES_COMPLEMENTO",
                                              "DTA_VIGENCIA_OBS", "DTA_VIGENCIA_AJUSTE"})
                        if (const TField* f = ultimoAjuste.FindField(QLatin1String(campo)))
                            GravarCampoTrib(*ajustes, campo, f->Value());
                }
            }
            // Closes the row on both paths, whether it was edited or newly added.
            ajustes->Post();
        }

        // IPI and PIS/COFINS are worked on the item value net of its discount, without its
        // freight.
        const double semFrete = ValorLiquidoTrib(item);
        // For 100.00 gross, 10.00 discount and 5.00 freight this base is 90.00, where the ICMS
        // calculation above was passed 95.00.
        ipi.CalculaIPI(kSistemaTributacao, TextoTrib(ultima, "COD_FCST_IPI"),
                       NumeroTrib(ultima, "ALQ_IPI"), semFrete, 0);
        GravarIPI(item, ipi.outRecIPI());
        piscofins.CalculaPISCOFINS(kSistemaTributacao, TextoTrib(ultima, "COD_FCST_PIS"),
                                   NumeroTrib(ultima, "ALQ_PIS"), NumeroTrib(ultima, "ALQ_COFINS"),
                                   semFrete);
        GravarPISCOFINS(item, piscofins.outRecPISCOFINS());
        CopiarClassificacaoTrib(item, ultima, kCopiadosNFe);
        item.Post();
    } catch (...) {
        // Rows still open are cancelled, so a failure halfway doesn't leave the item with some
        // taxes new and others old. The state is tested first because the exception may come when
        // either dataset has no pending change. The exception then goes on to the caller.
        if (ajustes->State() == dsEdit || ajustes->State() == dsInsert)
            ajustes->Cancel();
        if (item.State() == dsEdit || item.State() == dsInsert)
            item.Cancel();
        throw;
    }
    AlivioMemoria::Aliviar();
}
