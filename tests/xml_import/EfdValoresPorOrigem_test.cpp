// The values of a goods document in block C of the EFD files, whatever path stored it: C170
// carries the item's gross value and its discount; the C190 rows add goods, freight, insurance,
// other expenses, ICMS-ST, FCP-ST and IPI less the discount, each once, so that they add up to
// the C100 VL_DOC; and C100 carries the goods value, the discount and the document's value (of
// an NF-e, its vProd, vDesc and vNF).

#include "TesteValoresPorOrigem.h"
#include "U_BlocoSPED.h"

using namespace TesteValoresPorOrigem;

namespace {

class EfdValoresPorOrigem : public ValoresPorOrigem {
  protected:
    // The rows of a record query with the columns given joined by "|", amounts with two
    // decimals.
    QStringList Linhas(const QString& sql, const QStringList& colunas) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList v;
            for (const QString& col : colunas)
                v << Dec(ds.FieldByName(col)->AsFloat());
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }

    // C100 (VL_MERC|VL_DESC|VL_DOC), C170 (VL_ITEM|VL_DESC) and the sum of C190 VL_OPR of the
    // stored document of number nNF of the system given, of this month unless told, against the
    // case's amounts. The own NF-e's items reach C170 in the EFD Contribuições file only.
    void Conferir(int nNF, const QString& sistema, const TValoresItem& v,
                  const QDate& mes = QDate()) {
        SCOPED_TRACE(v.Caso);
        const QDate dia = mes.isValid() ? mes : hoje_;
        const QDate ini(dia.year(), dia.month(), 1), fim = ini.addMonths(1).addDays(-1);
        const QString doc = Valor(QStringLiteral("select concat_ws('|', cod_fdocto_fiscal, "
                                                 "flg_docto_fiscal, cod_fparticipante, "
                                                 "flg_emitente) from tab_fdocto_fiscal where "
                                                 "num_docto_fiscal = %1 and cod_fsistema = '%2'")
                                      .arg(nNF)
                                      .arg(sistema));
        const QStringList chave = doc.split(QLatin1Char('|'));
        ASSERT_EQ(chave.size(), 4) << doc.toStdString();
        const QString operacao =
            chave[1] == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("0");
        const TTipoProcessamentoSPED tipoC170 =
            chave[3] == QLatin1String("0") ? tpsPisCofins : tpsIcmsIpi;

        QStringList c100;
        TClientDataSet ds;
        c_->AbrirSQL(
            TBlocoSPED::SQLRegistroC100(kContribImp, kEstabImp, ini, fim, QStringLiteral("018"),
                                        bdPostgreSQL, tpsIcmsIpi, false),
            ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("COD_DOC"))->AsString() == chave[0])
                c100 << QStringList{Dec(ds.FieldByName(QStringLiteral("VL_MERC"))->AsFloat()),
                                    Dec(ds.FieldByName(QStringLiteral("VL_DESC"))->AsFloat()),
                                    Dec(ds.FieldByName(QStringLiteral("VL_DOC"))->AsFloat())}
                            .join(QLatin1Char('|'));
        EXPECT_EQ(c100, QStringList{Dec(v.vProd) + QLatin1Char('|') + Dec(v.vDesc) +
                                    QLatin1Char('|') + Dec(v.Documento())});

        EXPECT_EQ(Linhas(TBlocoSPED::SQLRegistroC170(kContribImp, kEstabImp, chave[2], chave[0],
                                                     operacao, ini, fim, QStringLiteral("018"),
                                                     bdPostgreSQL, tipoC170),
                         {QStringLiteral("VL_ITEM"), QStringLiteral("VL_DESC")}),
                  QStringList{Dec(v.vProd) + QLatin1Char('|') + Dec(v.vDesc)});

        double soma = 0;
        for (const QString& l : Linhas(TBlocoSPED::SQLRegistroC190(
                                           kContribImp, kEstabImp, chave[2], chave[0],
                                           TTipoIndOperSet{tdfNFEntrada, tdfNFSaida}, ini, fim,
                                           QStringLiteral("018"), bdPostgreSQL, tpsIcmsIpi, tsnNao),
                                       {QStringLiteral("VL_OPR")}))
            soma += l.toDouble();
        EXPECT_EQ(Dec(soma), Dec(v.Documento()));
    }
};

TEST_F(EfdValoresPorOrigem, NFeEmitidaPeloXml) {
    ImportarCasos(false);
    int nNF = 0;
    for (const TValoresItem& v : kCasos)
        Conferir(++nNF, QStringLiteral("VOLMERIK  "), v);
}

// Received from S through staging, taxed as the last entry of P (CST 010, keeping the ST) and
// booked at once.
TEST_F(EfdValoresPorOrigem, NFeRecebidaPeloXmlEEscriturada) {
    TEntradaAnterior anterior;
    anterior.CstEntrada = QStringLiteral("010");
    Escriturar(anterior);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms_dif = '010'"));
    ImportarCasos(true);
    int nNF = 0;
    for (const TValoresItem& v : kCasos)
        Conferir(++nNF, QStringLiteral("VOLMERIK  "), v);
}

// Received with no entry of the product to follow, left staged; its items given their entry
// taxation (CST 010, CFOP 1403) as the review does, and integrated from the staging list.
TEST_F(EfdValoresPorOrigem, NFeRecebidaDaBandejaIntegrada) {
    ImportarCasos(true, false);
    IntegrarBandeja();
    int nNF = 0;
    for (const TValoresItem& v : kCasos)
        Conferir(++nNF, QStringLiteral("VOLMERIK  "), v);
}

// Keyed in the document window (a printed invoice, model 01): the business class totals the
// header from its items, the insurance typed on the header.
TEST_F(EfdValoresPorOrigem, DocumentoDaJanela) {
    DigitarNaJanela();
    int nNF = 0;
    for (const TValoresItem& v : kCasos)
        Conferir(++nNF, QStringLiteral("LEDRAVON01"), v);
}

// Read from an EFD ICMS/IPI file of March 2024 (entries issued by a supplier, the only invoices
// the import takes). The file's C100 and C170 have no FCP-ST field: the cases without it.
TEST_F(EfdValoresPorOrigem, ArquivoEfdImportado) {
    ImportarArquivoEfd();
    int nNF = 0;
    for (const TValoresItem& v : CasosSemFcpSt())
        Conferir(++nNF, TImportarDadosSPEDIcms::CodSistema, v, QDate(2024, 3, 1));
}

// Read from the ERP integration file of March 2024: the header and its item with their own
// amounts (the file has no FCP-ST field: the cases without it).
TEST_F(EfdValoresPorOrigem, ArquivoDoErp) {
    ImportarArquivoErp();
    int nNF = 0;
    for (const TValoresItem& v : CasosSemFcpSt())
        Conferir(++nNF, QStringLiteral("TARQUELO01"), v, QDate(2024, 3, 1));
}

}  // namespace
