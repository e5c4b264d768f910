/*
 * Writes the inventory block from the top down: the H001 query decides whether there is a body,
 * each H005 row starts a pass over the positions, and each batch of positions brings its H020 rows
 * along. The H010 and H020 totals travel by reference, so that GerarRegistroH005 can report them
 * once all their lines are out. IncluirRegistro9900 appends finished lines, so the order of the
 * calls is also the order of the block's entries in Lista9900.
 */
#include "U_BlocoSPEDH000.h"

#include "U_ChavesLoteSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_LayOutSPEDBlocoH.h"
#include "U_LayOutSPEDBlocosGHK.h"
#include "U_LeituraPeriodoSPED.h"

TBlocoSPEDH000::TBlocoSPEDH000(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent) {}

void TBlocoSPEDH000::Processar() {
    TBlocoSPED::Processar();
    AtualizarPontoProcessamento(QStringLiteral("Bloco H - 001"));
    // Without movement H005 is not even queried, but the closing step still runs and lets the held
    // H001 out.
    if (GerarRegistroH001()) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco H - 005"));
        GerarRegistroH005();
    }
    AtualizarPontoProcessamento(QStringLiteral("Bloco H - 990"));
    GerarRegistroH990();
}

// Returns false both for an empty query, which gives the default line, and for an indicator other
// than "0"; H001 is counted either way.
bool TBlocoSPEDH000::GerarRegistroH001() {
    auto lout = CriarLayout<TLayOutSPEDH001>(TipoProcessamentoSPED);
    TClientDataSet dados;
    AbrirRegistro(
        ConsultaRegistro(SQLRegistroH001(CodContribuinte, CodEstabelecimento, DtaInventario,
                                         MotivoInventario, Versao, TipoBD(), tpsIcmsIpi)),
        *lout, dados);
    if (dados.IsEmpty()) {
        AbrirBloco(LinhaPadrao(*lout));
        IncluirRegistro9900(QStringLiteral("H001"), 1);
        return false;
    }
    dados.Last();
    const bool movimento =
        dados.FieldByName(QStringLiteral("IND_MOV"))->AsString() == QLatin1String("0");
    // Last moved the cursor, so it has to go back before the import builds the line.
    dados.First();
    lout->ImportarDataSet(&dados, true);
    AbrirBloco(lout->Exportarlinha(lout->DataSetLayOut()));
    IncluirRegistro9900(QStringLiteral("H001"), 1);
    return movimento;
}

void TBlocoSPEDH000::GerarRegistroH005() {
    auto lout = CriarLayout<TLayOutSPEDH005>(TipoProcessamentoSPED);
    TClientDataSet dados;
    AbrirRegistro(
        ConsultaRegistro(SQLRegistroH005(CodContribuinte, CodEstabelecimento, DtaInventario,
                                         MotivoInventario, Versao, TipoBD(), tpsIcmsIpi)),
        *lout, dados);
    // Even if H001 announced movement, nothing is written or counted here without an H005 row, and
    // the opening then goes out as that of an empty block.
    if (dados.IsEmpty())
        return;
    lout->ImportarDataSet(&dados, false);
    // Kept outside the loop because GerarRegistroH010 adds to both totals instead of setting them.
    qint64 totalH010 = 0;
    qint64 totalH020 = 0;
    qint64 linhas = 0;
    TClientDataSet* ds = lout->DataSetLayOut();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        AtualizarPontoProcessamento(QStringLiteral("Bloco H - 005"));
        GravarLinha(lout->Exportarlinha(ds));
        ++linhas;
        AtualizarPontoProcessamento(QStringLiteral("Bloco H - 010"));
        GerarRegistroH010(totalH010, totalH020);
    }
    IncluirRegistro9900(QStringLiteral("H005"), linhas);
    IncluirRegistro9900(QStringLiteral("H010"), totalH010);
    // Reason "01" leaves this total at 0, and then H020 gets no 9900 line.
    if (totalH020 > 0)
        IncluirRegistro9900(QStringLiteral("H020"), totalH020);
}

namespace {

// The positions read at a time; their ICMS is read once per batch.
constexpr int kLoteH = 1000;

}  // namespace

void TBlocoSPEDH000::GerarRegistroH010(qint64& TotalH010, qint64& TotalH020) {
    auto lout = CriarLayout<TLayOutSPEDH010>(TipoProcessamentoSPED);
    // The rows are formatted from the layout's own dataset: its hook fills VL_ITEM_BASE_IR in
    // the row being written.
    const bool comIcms = MotivoInventario != QLatin1String("01");
    // Each position's ICMS by tax situation, under the position's item code.
    TLeituraPeriodoSPED h020(CriarLayout<TLayOutSPEDH020>(TipoProcessamentoSPED),
                             {QStringLiteral("PAI_ITEM")});
    // Links a batch to its children: the collected item codes feed the H020 query, and later give
    // each row the key under which its children are found.
    TChavesLoteSPED chaves({TChavesLoteSPED::Campo(QStringLiteral("COD_ITEM"))});
    // With 2500 positions the lambda runs on batches of 1000, 1000 and 500 rows, so H020 is
    // queried three times rather than 2500.
    TotalH010 += PercorrerLotes(
        ConsultaRegistro(SQLRegistroH010(CodContribuinte, CodEstabelecimento, DtaInventario,
                                         MotivoInventario, Versao, TipoBD(), tpsIcmsIpi)),
        *lout,
        [&](TClientDataSet& Lote) {
            if (comIcms) {
                // The keys must be collected before the query is built from them; LerFilhos then
                // replaces the previous batch's rows.
                chaves.Coletar(Lote);
                LerFilhos(h020,
                          SQLRegistroH020Lote(CodContribuinte, CodEstabelecimento, DtaInventario,
                                              MotivoInventario, chaves.Valores(0), TipoBD()));
            }
            // Index of the row within the batch, from 0. It must advance together with Lote, or a
            // position would be given the H020 rows of another.
            int linha = 0;
            for (Lote.First(); !Lote.Eof(); Lote.Next(), ++linha) {
                GravarLinha(lout->Exportarlinha(&Lote));
                if (comIcms && Lote.FindField(QStringLiteral("COD_ITEM")) != nullptr) {
                    AtualizarPontoProcessamento(QStringLiteral("Bloco H - 020"));
                    CodProduto = Lote.FieldByName(QStringLiteral("COD_ITEM"))->AsString();
                    TotalH020 += GravarFilhos(h020, chaves.Chave(linha));
                }
            }
        },
        true, kLoteH);
}

void TBlocoSPEDH000::GerarRegistroH990() {
    auto lout = CriarLayout<TLayOutSPEDH990>(TipoProcessamentoSPED);
    GravarRegistroEncerramento(*lout, QLatin1Char('H'));
    IncluirRegistro9900(QStringLiteral("H990"), 1);
}
