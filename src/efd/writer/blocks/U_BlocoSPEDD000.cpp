/*
 * Writes block D of the EFD files: the opening D001, the document records with their children, and
 * the closing D990. Processar picks the path by file kind; EFD Contribuições repeats the documents
 * under each establishment's D010, while the ICMS/IPI structure writes them once. D100 and D500
 * are read in batches, and the children of a batch are loaded before its first document is
 * written, then matched to each document by key. The document being written is kept in member
 * fields, which later steps query by, so they must be refreshed for each row. Line counts are
 * added up per record and released at D990, which has to come last.
 */
#include "U_BlocoSPEDD000.h"

#include "U_ChavesLoteSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoA.h"
#include "U_LayOutSPEDBlocoD.h"
#include "U_LeituraPeriodoSPED.h"

TBlocoSPEDD000::TBlocoSPEDD000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

// Copies the key and flag of the layout's current row into the member fields, so it must run while
// the data set stands on that document and before any child that queries by those fields. With
// FlagNumerica a flag that is not null is turned into integer text, so 6 becomes "6" and can be
// compared as a string; a null flag falls back to the field's own text.
void TBlocoSPEDD000::GuardarDocumento(TLayoutBase& Layout, const QString& CampoFlag,
                                      bool FlagNumerica) {
    TClientDataSet* ds = Layout.DataSetLayOut();
    CodParticipante = ds->FieldByName(QStringLiteral("COD_PART"))->AsString();
    cod_fdocto_fiscal = ds->FieldByName(QStringLiteral("COD_DOC"))->AsString();
    SisDocumento = ds->FieldByName(QStringLiteral("SIS_DOC"))->AsString();
    ChvDocumento = ds->FieldByName(QStringLiteral("CHV_DOC"))->AsString();
    const TField* flag = ds->FieldByName(CampoFlag);
    flg_docto_fiscal =
        FlagNumerica && !flag->IsNull() ? QString::number(flag->AsInteger()) : flag->AsString();
}

// The base class step runs before the file kind is tested. Kinds outside the three cases write no
// block D lines here.
void TBlocoSPEDD000::Processar() {
    TBlocoSPED::Processar();
    switch (TipoProcessamentoSPED) {
        case tpsPisCofins:
            GerarBlocoDContribuicoes();
            break;
        case tpsIcmsIpi:
        case tpsContimatic:
            GerarBlocoDFiscal();
            break;
        default:
            break;
    }
}

// D001 is written inside GerarRegistroD010, because its indicator depends on whether that query
// finds an establishment.
void TBlocoSPEDD000::GerarBlocoDContribuicoes() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 010"));
    GerarRegistroD010();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 990"));
    GerarRegistroD990();
}

// There is no establishment loop here: the documents are read for the CodEstabelecimento already
// set when this runs.
void TBlocoSPEDD000::GerarBlocoDFiscal() {
    // Held until the body shows: documents of other establishments of the taxpayer do not
    // make this file's block D one with movement.
    GerarRegistroD001(QStringLiteral("0"));
    GerarDocumentos();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 990"));
    GerarRegistroD990();
}

// Builds the opening line from a single appended row and hands it to AbrirBloco rather than
// GravarLinha. IndMov is "1" when the Contribuições path finds no establishment and "0" in the
// other calls.
void TBlocoSPEDD000::GerarRegistroD001(const QString& IndMov) {
    auto lout = CriarLayout<TLayOutSPEDD001>(tpsPisCofins);
    TClientDataSet* ds = lout->DataSetLayOut();
    ds->Append();
    ds->FieldByName(QStringLiteral("IND_MOV"))->SetAsString(IndMov);
    ds->Post();
    AbrirBloco(lout->Exportarlinha(ds));
    SomarRegistro9900(QStringLiteral("D001"), 1);
}

void TBlocoSPEDD000::GerarRegistroD010() {
    TClientDataSet dados;
    auto lout = CriarLayout<TLayOutSPEDD010>(tpsPisCofins);
    AbrirRegistro(ConsultaRegistro(SQLRegistroD010(CodContribuinte, DataInicial, DataFinal, Versao,
                                                   TipoBD(), tpsPisCofins)),
                  *lout, dados);
    // Done before the empty test, so the shared list is also handed the result of a period without
    // establishments. The pointer may be null.
    if (cdsEstabelecimento != nullptr)
        cdsEstabelecimento->CopiarDados(dados);
    // Without establishments the block is reduced to D001 with "1" and the D990 that the caller
    // still writes; no D010 is counted.
    if (dados.IsEmpty()) {
        GerarRegistroD001(QStringLiteral("1"));
        return;
    }
    GerarRegistroD001(QStringLiteral("0"));
    lout->ImportarDataSet(&dados, false);
    TClientDataSet* ds = lout->DataSetLayOut();
    qint64 linhas = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        // The document queries filter by CodEstabelecimento, so it must change before
        // GerarDocumentos. The D010 line is already written at this point, which places the
        // documents under their own establishment.
        CodEstabelecimento = ds->FieldByName(QStringLiteral("CNPJ"))->AsString();
        GerarDocumentos();
    }
    SomarRegistro9900(QStringLiteral("D010"), linhas);
}

// The order of the calls is the order of the records in the file, so moving one moves its lines.
// Runs once per D010 in EFD Contribuições and once in the ICMS/IPI structure.
void TBlocoSPEDD000::GerarDocumentos() {
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 100"));
    GerarRegistroD100();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 200"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 201"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 205"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 209"));
    GerarRegistroProcRef(tbrpD209);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 300"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 309"));
    GerarRegistroProcRef(tbrpD309);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 350"));
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 359"));
    GerarRegistroProcRef(tbrpD359);
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 500"));
    GerarRegistroD500();
    AtualizarPontoProcessamento(QStringLiteral("Bloco D - 600"));
    GerarRegistroD600();
}

namespace {

// The documents read at a time; their children are read once per batch.
constexpr int kLoteD = 1000;

// A child record of the documents, read per batch under the document's whole key.
std::unique_ptr<TLeituraPeriodoSPED> FilhoLote(std::unique_ptr<TLayoutBase> Layout) {
    // The reader takes ownership of the layout. Its key columns must correspond to the keys that
    // TChavesLoteSPED::Documento collects from the parents, since GravarFilhos looks the children
    // up by that key.
    return std::make_unique<TLeituraPeriodoSPED>(std::move(Layout),
                                                 TChavesLoteSPED::ColunasDocumento());
}

}  // namespace

// Walks the documents in batches through gravarLote, which loads the children of the whole batch
// and then writes each document followed by its own. With 2,500 documents and kLoteD at 1,000
// there are three batches, so D101 and D105 take six loads instead of 5,000.
void TBlocoSPEDD000::GerarRegistroD100() {
    auto lout = CriarLayout<TLayOutSPEDD100>(tpsPisCofins);
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    // These totals live outside the lambda because they add up over all batches; they are passed
    // to the 9900 counter after the last one.
    qint64 totalD101 = 0;
    qint64 totalD105 = 0;
    qint64 totalD190 = 0;
    qint64 totalD195 = 0;
    qint64 totalD197 = 0;
    bool comD195 = false;
    // PIS and COFINS (EFD Contribuições) or the ICMS totals and observations (ICMS/IPI), read
    // for each batch of documents; each layout only in the file that declares it.
    std::unique_ptr<TLeituraPeriodoSPED> d101;
    std::unique_ptr<TLeituraPeriodoSPED> d105;
    std::unique_ptr<TLeituraPeriodoSPED> d190;
    std::unique_ptr<TLeituraPeriodoSPED> d195;
    if (contribuicoes) {
        d101 = FilhoLote(CriarLayout<TLayOutSPEDD101>(tpsPisCofins));
        d105 = FilhoLote(CriarLayout<TLayOutSPEDD105>(tpsPisCofins));
    } else {
        d190 = FilhoLote(CriarLayout<TLayOutSPEDD190>(TipoProcessamentoSPED));
        d195 = FilhoLote(CriarLayout<TLayOutSPEDD195>(TipoProcessamentoSPED));
    }
    TChavesLoteSPED chaves = TChavesLoteSPED::Documento();
    const auto gravarLote = [&](TClientDataSet& Lote) {
        // Must come before the child queries, which take their participant and document lists from
        // it. The two references below point into chaves, which is collected again at the next
        // batch.
        chaves.Coletar(Lote);
        const QStringList& participantes = chaves.Valores(0);
        const QStringList& documentos = chaves.Valores(1);
        const TTipoBD tipoBD = TipoBD();
        if (contribuicoes) {
            // The first pass loads PIS into d101 and the second COFINS into d105. The last
            // argument is true for the D100 documents and false for those of D500.
            for (const bool cofins : {false, true})
                LerFilhos(*(cofins ? d105 : d101),
                          SQLRegistroDContribuicaoLote(CodContribuinte, CodEstabelecimento,
                                                       participantes, documentos, DataInicial,
                                                       DataFinal, tipoBD, cofins, true));
        } else {
            LerFilhos(*d190, SQLRegistroD190Lote(CodContribuinte, CodEstabelecimento, participantes,
                                                 documentos, DataInicial, DataFinal, tipoBD));
            LerFilhos(*d195, SQLRegistroD195Lote(CodContribuinte, CodEstabelecimento, participantes,
                                                 documentos, DataInicial, DataFinal, tipoBD));
        }
        // Chave goes by row position, so linha must advance together with Lote. Both steps sit in
        // the loop header so that the continue statements below cannot put them out of step.
        int linha = 0;
        for (Lote.First(); !Lote.Eof(); Lote.Next(), ++linha) {
            const QString& chave = chaves.Chave(linha);
            GravarLinha(lout->Exportarlinha(&Lote));
            // Needed before the children: the flag test below and the D197 query read the fields
            // set here.
            GuardarDocumento(*lout, QStringLiteral("FLG_OPER"), true);
            if (contribuicoes) {
                totalD101 += GravarFilhos(*d101, chave);
                totalD105 += GravarFilhos(*d105, chave);
                GerarRegistroProcRef(tbrpD111);
                continue;
            }
            totalD190 += GravarFilhos(*d190, chave);
            if (flg_docto_fiscal != QLatin1String("6"))
                continue;
            // Each observation with its adjustments.
            const qint64 observacoes = GravarFilhos(*d195, chave, nullptr, [&](TClientDataSet* ds) {
                // GerarRegistroD197 filters by CodObs, so it is set for each observation before
                // the call. Unlike the batched children, the adjustments take one query per
                // observation.
                CodObs = ds->FieldByName(QStringLiteral("COD_OBS"))->AsString();
                GerarRegistroD197(totalD197);
            });
            totalD195 += observacoes;
            // Stays true once any document in any batch has written an observation; it decides
            // whether D195 and D197 are counted at all.
            comD195 = comD195 || observacoes > 0;
        }
    };
    const qint64 linhas =
        PercorrerLotes(SQLRegistroD100(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                       Versao, TipoBD(), tpsPisCofins),
                       *lout, gravarLote, false, kLoteD);
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("D100"), linhas);
    if (contribuicoes) {
        SomarRegistro9900(QStringLiteral("D101"), totalD101);
        SomarRegistro9900(QStringLiteral("D105"), totalD105);
    } else {
        SomarRegistro9900(QStringLiteral("D190"), totalD190);
    }
    if (comD195) {
        SomarRegistro9900(QStringLiteral("D195"), totalD195);
        SomarRegistro9900(QStringLiteral("D197"), totalD197);
    }
}

// Depends on the document fields from GuardarDocumento and on CodObs, so it is valid just while
// that observation is being written. Total is the caller's running sum and stays unchanged when
// the query loads nothing.
void TBlocoSPEDD000::GerarRegistroD197(qint64& Total) {
    auto lout = CriarLayout<TLayOutSPEDD197>(TipoProcessamentoSPED);
    if (Carregar(
            SQLRegistroD197(CodContribuinte, CodEstabelecimento, CodParticipante, cod_fdocto_fiscal,
                            CodObs, TTipoIndOperSet(), DataInicial, DataFinal, Versao, TipoBD(),
                            TipoProcessamentoSPED, tsnNao, SisDocumento, ChvDocumento),
            *lout, true))
        Total += GravarLinhas(*lout);
}

// Follows the batch scheme of D100, except that D590 is loaded for the whole period and not by the
// keys of the batch.
void TBlocoSPEDD000::GerarRegistroD500() {
    auto lout = CriarLayout<TLayOutSPEDD500>(TipoProcessamentoSPED);
    const bool contribuicoes = TipoProcessamentoSPED == tpsPisCofins;
    qint64 totalD501 = 0;
    qint64 totalD505 = 0;
    qint64 totalD590 = 0;
    // PIS and COFINS of EFD Contribuições, read for each batch of documents; the ICMS totals
    // of the third parties' and of the own documents (ICMS/IPI), read for the whole period at
    // the first batch.
    std::unique_ptr<TLeituraPeriodoSPED> d501;
    std::unique_ptr<TLeituraPeriodoSPED> d505;
    std::unique_ptr<TLeituraPeriodoSPED> d590;
    std::unique_ptr<TLeituraPeriodoSPED> d590Propria;
    if (contribuicoes) {
        d501 = FilhoLote(CriarLayout<TLayOutSPEDD501>(tpsPisCofins));
        d505 = FilhoLote(CriarLayout<TLayOutSPEDD505>(tpsPisCofins));
    }
    TChavesLoteSPED chaves = TChavesLoteSPED::Documento();
    const auto gravarLote = [&](TClientDataSet& Lote) {
        chaves.Coletar(Lote);
        const TTipoBD tipoBD = TipoBD();
        if (contribuicoes) {
            for (const bool cofins : {false, true})
                LerFilhos(*(cofins ? d505 : d501),
                          SQLRegistroDContribuicaoLote(
                              CodContribuinte, CodEstabelecimento, chaves.Valores(0),
                              chaves.Valores(1), DataInicial, DataFinal, tipoBD, cofins, false));
        } else if (!d590) {
            // A non-null d590 marks the period's totals as loaded, so later batches skip both
            // queries. The two readers must therefore be created together.
            d590 = FilhoLote(CriarLayout<TLayOutSPEDD590>(TipoProcessamentoSPED));
            LerFilhos(*d590, SQLRegistroD590Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                                 DataFinal, tieEmissaoTerceiros, tipoBD));
            d590Propria = FilhoLote(CriarLayout<TLayOutSPEDD590>(TipoProcessamentoSPED));
            LerFilhos(*d590Propria,
                      SQLRegistroD590Lote(CodContribuinte, CodEstabelecimento, DataInicial,
                                          DataFinal, tieEmissaoPropria, tipoBD));
        }
        int linha = 0;
        for (Lote.First(); !Lote.Eof(); Lote.Next(), ++linha) {
            GravarLinha(lout->Exportarlinha(&Lote));
            GuardarDocumento(*lout, QStringLiteral("FLG_DOC"), false);
            if (contribuicoes) {
                totalD501 += GravarFilhos(*d501, chaves.Chave(linha));
                totalD505 += GravarFilhos(*d505, chaves.Chave(linha));
                GerarRegistroProcRef(tbrpD509);
            } else {
                // The issuer kind is a parameter of the D590 query, hence one reader for each
                // kind. Any IND_EMIT other than the own-issue code, an empty one included, looks
                // in the third parties' reader.
                const bool propria = Lote.FieldByName(QStringLiteral("IND_EMIT"))->AsString() ==
                                     TiposFiscais::TipoIndicadorEmitenteToString(tieEmissaoPropria);
                totalD590 += GravarFilhos(propria ? *d590Propria : *d590, chaves.Chave(linha));
            }
        }
    };
    const qint64 linhas =
        PercorrerLotes(SQLRegistroD500(CodContribuinte, CodEstabelecimento, DataInicial, DataFinal,
                                       Versao, TipoBD(), TipoProcessamentoSPED),
                       *lout, gravarLote, false, kLoteD);
    if (linhas == 0)
        return;
    SomarRegistro9900(QStringLiteral("D500"), linhas);
    if (contribuicoes) {
        SomarRegistro9900(QStringLiteral("D501"), totalD501);
        SomarRegistro9900(QStringLiteral("D505"), totalD505);
    } else {
        SomarRegistro9900(QStringLiteral("D590"), totalD590);
    }
}

// D600 has no children here, so it is written without batches, and it is counted when at least one
// line came out.
void TBlocoSPEDD000::GerarRegistroD600() {
    auto lout = CriarLayout<TLayOutSPEDD600>(tpsPisCofins);
    if (const qint64 linhas =
            GravarRegistro(SQLRegistroD600(CodContribuinte, CodEstabelecimento, DataInicial,
                                           DataFinal, Versao, TipoBD(), tpsPisCofins),
                           *lout))
        SomarRegistro9900(QStringLiteral("D600"), linhas);
}

// Turns the kind into its record code. No document is passed, so for D111 and D509 it is called
// while the member fields still hold the document just written.
void TBlocoSPEDD000::GerarRegistroProcRef(TTipoBlocoRefPis Tipo) {
    GravarProcessosReferenciados(TiposFiscais::TipoBlocoRefPisToString(Tipo), Versao);
}

// The D990 line must be counted before DescarregarRegistros9900 releases the block's counts, or it
// would be left out of them.
void TBlocoSPEDD000::GerarRegistroD990() {
    auto lout = CriarLayout<TLayOutSPEDD990>(tpsPisCofins);
    GravarRegistroEncerramento(*lout, QLatin1Char('D'));
    SomarRegistro9900(QStringLiteral("D990"), 1);
    DescarregarRegistros9900();
}
