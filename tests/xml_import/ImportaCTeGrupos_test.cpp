// A CT-e's fields come from their own groups: series, number, model and issue date from ide, the
// ICMS base, rate, value and CST from imp/ICMS alone, whatever else the file carries under the
// same names (road occurrences, a paper invoice, the IBS/CBS group).

#include "TesteCTeCFe.h"

using namespace TesteCTeCFe;

namespace {

// Imports one CT-e per case after splicing foreign groups into its text, then reads the staged
// header and item back as one joined row. The spliced groups repeat tags such as serie, dEmi, vBC
// and CST with different values, so a search by tag name over the whole file could pick up the
// wrong one. Apart from the document number, every case expects the same row. No known carrier is
// prepared, so the documents are looked for in the staging tables.
class ImportaCTeGrupos : public ImportacaoCTeCFe {
  protected:
    void SetUp() override {
        ImportacaoCTeCFe::SetUp();
        importador_->SetDT_Padrao(TDateTime::FromQDate(QDate(2015, 3, 20)));
    }
};

// The series 01 and 02 and the February dates must not replace the series 1 and 2015-03-15
// expected from ide.
const QString kOcorrencias = QStringLiteral(
    "<occ><serie>01</serie><nOcc>11</nOcc><dEmi>2015-02-01</dEmi><emiOcc><CNPJ>23456789000195"
    "</CNPJ><cInt>1</cInt><IE>110042490114</IE><UF>SP</UF></emiOcc></occ><occ><serie>02</serie>"
    "<nOcc>12</nOcc><dEmi>2015-02-02</dEmi><emiOcc><CNPJ>23456789000195</CNPJ><cInt>2</cInt>"
    "<IE>110042490114</IE><UF>SP</UF></emiOcc></occ>");
// Model 01, series 7, a base of 999.00 and an ICMS of 99.00 all differ from the expected 57, 1,
// 100.00 and 12.00, so a mix-up shows in the compared row.
const QString kNotaPapel = QStringLiteral(
    "<infNF><nRoma>1</nRoma><mod>01</mod><serie>7</serie><nDoc>555</nDoc><dEmi>2015-03-02</dEmi>"
    "<vBC>999.00</vBC><vICMS>99.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>999.00</vProd>"
    "<vNF>999.00</vNF><nCFOP>5102</nCFOP></infNF>");
// Its CST 410 and base of 82.00 compete with the 000 and 100.00 of the ICMS group.
const QString kIbsCbs = QStringLiteral(
    "<IBSCBS><CST>410</CST><cClassTrib>410999</cClassTrib><gIBSCBS><vBC>82.00</vBC><gIBSUF>"
    "<pIBSUF>0.10</pIBSUF><vIBSUF>0.08</vIBSUF></gIBSUF><vIBS>0.08</vIBS><gCBS><pCBS>0.90</pCBS>"
    "<vCBS>0.74</vCBS></gCBS></gIBSCBS></IBSCBS>");

TEST_F(ImportaCTeGrupos, SeriesAndIcmsComeFromIdeAndTheIcmsGroup) {
    // The first three cases add one group each, so a failure points to its source; the last one
    // adds them together.
    const struct {
        const char* Nome;
        QString Ocorrencias;
        QString NotaPapel;
        QString IbsCbs;
    } casos[] = {
        {"ocorrencias de outras series", kOcorrencias, QString(), QString()},
        {"nota fiscal em papel", QString(), kNotaPapel, QString()},
        {"grupo IBS/CBS", QString(), QString(), kIbsCbs},
        {"todos juntos", kOcorrencias, kNotaPapel, kIbsCbs},
    };
    int n = 400;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        TCTeXml cte;
        // Numbers 401 to 404 give each case its own key and file name, so no case is taken for a
        // repeat of another.
        cte.nCT = ++n;
        cte.Transportador = kOutroTransportadorCTe;
        QString texto = TextoCTe(cte);
        texto.replace(QStringLiteral("versao=\"3.00\""), QStringLiteral("versao=\"4.00\""));
        // Base and value change together to stay at 12%: 42.00 on 350.00 becomes 12.00 on 100.00.
        // QString::replace does nothing when the text is not found, so a change to these amounts
        // in TextoCTe would surface as a mismatch in the row below.
        texto.replace(QStringLiteral("<vBC>350.00</vBC>"), QStringLiteral("<vBC>100.00</vBC>"));
        texto.replace(QStringLiteral("<vICMS>42.00</vICMS>"),
                      QStringLiteral("<vICMS>12.00</vICMS>"));
        // An empty group puts back the same tag, leaving the text as it was.
        texto.replace(QStringLiteral("</RNTRC>"), QStringLiteral("</RNTRC>") + caso.Ocorrencias);
        texto.replace(QStringLiteral("<infDoc>"), QStringLiteral("<infDoc>") + caso.NotaPapel);
        texto.replace(QStringLiteral("</ICMS>"), QStringLiteral("</ICMS>") + caso.IbsCbs);
        importador_->ImportarXml(GravarXml(QStringLiteral("g%1.xml").arg(n), texto));

        EXPECT_EQ(
            Valor(QStringLiteral(
                      "select concat_ws('|', d.num_serie, d.num_docto_fiscal, d.cod_fmodelo, "
                      "d.dta_docto_fiscal, d.vlr_base_calc_icms_dif, d.vlr_icms_dif, "
                      "i.cod_fcst_icms_dif, i.vlr_base_calc_icms_dif, i.alq_icms_dif, "
                      "i.vlr_icms_dif) from tab_edocto_fiscal d join tab_edocto_fiscal_item "
                      "i on i.cod_edocto_fiscal = d.cod_edocto_fiscal where d.chv_nfe = '%1'")
                      .arg(ChaveCTe(cte))),
            QStringList({QStringLiteral("1"), QString::number(n), QStringLiteral("57"),
                         QStringLiteral("2015-03-15"), QStringLiteral("100.00"),
                         QStringLiteral("12.00"), QStringLiteral("000"), QStringLiteral("100.00"),
                         QStringLiteral("12.0000"), QStringLiteral("12.00")})
                .join(QLatin1Char('|')));
    }
}

}  // namespace
