// A goods document has one value wherever it is counted, whatever path stored it: the entry or
// exit book's lines and their summaries by CFOP and by state, E510 VL_CONT_IPI, the C190
// VL_OPR rows, the GIA CR10, the SINTEGRA record 50 and the ICMS summary all give the
// document's value (goods less discount, plus freight, insurance, other expenses, ST, FCP-ST
// and IPI); the inconsistency search finds nothing to report on them, and finds a document whose
// items were changed so that they no longer add up to it.

#include "TesteLeitoresValorContabil.h"

using namespace TesteValoresPorOrigem;

namespace {

using ValorContabilEmTodaParte = LeitoresValorContabil;

TEST_F(ValorContabilEmTodaParte, NFeEmitidaPeloXml) {
    ImportarCasos(false);
    ConferirLeitores(QStringLiteral("VOLMERIK  "),
                     QList<TValoresItem>(std::begin(kCasos), std::end(kCasos)), hoje_);
}

TEST_F(ValorContabilEmTodaParte, NFeRecebidaPeloXml) {
    TEntradaAnterior anterior;
    anterior.CstEntrada = QStringLiteral("010");
    Escriturar(anterior);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms_dif = '010'"));
    ImportarCasos(true);
    ConferirLeitores(QStringLiteral("VOLMERIK  "),
                     QList<TValoresItem>(std::begin(kCasos), std::end(kCasos)), hoje_);
}

TEST_F(ValorContabilEmTodaParte, NFeRecebidaDaBandeja) {
    ImportarCasos(true, false);
    IntegrarBandeja();
    ConferirLeitores(QStringLiteral("VOLMERIK  "),
                     QList<TValoresItem>(std::begin(kCasos), std::end(kCasos)), hoje_);
}

TEST_F(ValorContabilEmTodaParte, DocumentoDaJanela) {
    DigitarNaJanela();
    ConferirLeitores(QStringLiteral("LEDRAVON01"),
                     QList<TValoresItem>(std::begin(kCasos), std::end(kCasos)), hoje_);
}

TEST_F(ValorContabilEmTodaParte, ArquivoEfdImportado) {
    ImportarArquivoEfd();
    ConferirLeitores(TImportarDadosSPEDIcms::CodSistema, CasosSemFcpSt(), QDate(2024, 3, 1));
}

TEST_F(ValorContabilEmTodaParte, ArquivoDoErp) {
    ImportarArquivoErp();
    ConferirLeitores(QStringLiteral("TARQUELO01"), CasosSemFcpSt(), QDate(2024, 3, 1));
}

}  // namespace
