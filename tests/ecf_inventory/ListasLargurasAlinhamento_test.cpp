// The lists size their columns from the fields' display widths and align their cells as the
// fields say: the code tables, the ECF reductions and the summary maps, opened offscreen.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <functional>
#include <utility>
#include <vector>

#include "TesteTabelas.h"
#include "U_CadCNAE.h"
#include "U_CadDoctoECF.h"
#include "U_CadMapaResumo.h"
#include "U_CadTipoAnexoSN.h"
#include "U_CadTipoReceitaCSLL.h"
#include "U_CadTipoReceitaINSS.h"
#include "U_CadTipoReceitaIPI.h"
#include "U_CadTipoReceitaIRPJ.h"
#include "U_CadTipoReceitaSimples.h"
#include "U_DBGridVorstal.h"
#include "U_DataSetTableModel.h"

namespace {

// Opens real list forms and asks their grids and models how the columns came out. The width test
// goes through a table of forms, converting widths in characters with the grid's own measure and
// reading each list a second time. The alignment test asks the model behind the CNAE list for the
// alignment role of its cells. Both find columns by field name through ColunaDoCampo, which gives
// a negative number for a field that is not shown.
class ListasLargurasAlinhamento : public TesteJanelaTabela {};

TEST_F(ListasLargurasAlinhamento, ColumnsAreAsWideAsTheirFieldsSay) {
    // Each list with the width, in characters, of some of its columns; 0: no width of its own.
    const struct {
        const char* Lista;
        // The forms are of different types, so each case keeps a function and not a form; a list
        // is opened only when its turn in the loop comes.
        std::function<TF_CadastroPadrao*()> Abrir;
        // The first pair of each case must have a width above 0: the check after the second
        // reading takes that pair and compares it without the fallback to the default width.
        std::vector<std::pair<const char*, int>> Larguras;
    } casos[] = {
        {"anexos",
         [this] { return Abrir<TF_CadTipoAnexoSN>(); },
         {{"DES_TIPO_ANEXO_SN", 40}, {"COD_TIPO_ANEXO_SN", 0}}},
        {"IRPJ",
         [this] { return Abrir<TF_CadTipoReceitaIRPJ>(); },
         {{"COD_TIPO_RECEITA_IRPJ", 15}, {"DES_TIPO_RECEITA_IRPJ", 70}, {"DTA_INCLUSAO", 0}}},
        {"CSLL",
         [this] { return Abrir<TF_CadTipoReceitaCSLL>(); },
         {{"COD_TIPO_RECEITA_CSLL", 15}, {"DES_TIPO_RECEITA_CSLL", 70}}},
        {"INSS",
         [this] { return Abrir<TF_CadTipoReceitaINSS>(); },
         {{"COD_TIPO_RECEITA_INSS", 15}, {"DES_TIPO_RECEITA_INSS", 70}}},
        {"IPI",
         [this] { return Abrir<TF_CadTipoReceitaIPI>(); },
         {{"COD_TIPO_RECEITA_IPI", 15}, {"DES_TIPO_RECEITA_IPI", 70}}},
        {"Simples",
         [this] { return Abrir<TF_CadTipoReceitaSIMPLES>(); },
         {{"COD_TIPO_RECEITA_SIMPLES", 15}, {"DES_TIPO_RECEITA_SIMPLES", 70}}},
        {"reduções Z",
         [this] { return Abrir<TF_CadDoctoECF>(); },
         {{"NUM_ECF", 4},
          {"NUM_FAB_ECF", 4},
          {"DTA_REDUCAOZ", 10},
          {"COD_FESTABELECIMENTO", 0},
          {"VLR_BRUTO", 0}}},
        {"mapas resumo",
         [this] { return Abrir<TF_CadMapaResumo>(); },
         {{"NUM_CONT_CRZ", 10},
          {"NUM_CONT_CRO", 10},
          {"NUM_ECF", 10},
          {"NUM_ID", 10},
          {"NUM_CUPOM_INI", 10},
          {"NUM_CUPOM_FIM", 10},
          {"DTA_MOVIMENTO", 10},
          {"VLR_GT_INICIAL", 15},
          {"VLR_GT_FINAL", 15},
          {"VLR_TOT_BRT", 15},
          {"VLR_TOT_LIQ", 15},
          {"COD_FESTABELECIMENTO", 0}}},
    };
    for (const auto& caso : casos) {
        // Adds the list's name to any failure inside the loop, where the field name alone could
        // belong to several lists. An ASSERT that fails here ends the whole test, so the lists
        // after it are not checked.
        SCOPED_TRACE(caso.Lista);
        TF_CadastroPadrao* f = caso.Abrir();
        TDBGridVorstal* grade = f->DBG_Dados();
        ASSERT_TRUE(f->CDS_Dados()->Active());
        // Columns with width 0 in the table are expected at the header's default size, which is
        // read from the same grid and not written down as a number.
        const int padrao = grade->horizontalHeader()->defaultSectionSize();
        for (const auto& [campo, caracteres] : caso.Larguras) {
            const int c = grade->Modelo()->ColunaDoCampo(QString::fromLatin1(campo));
            ASSERT_GE(c, 0) << campo;
            // LarguraCaracteres turns characters into the grid's own pixels, so the expected width
            // follows the font in use.
            EXPECT_EQ(grade->columnWidth(c),
                      caracteres > 0 ? grade->LarguraCaracteres(caracteres) : padrao)
                << campo;
        }
        // Read again, the list keeps its widths.
        f->CarregarListaRegistros();
        const auto& [campo, caracteres] = caso.Larguras.front();
        EXPECT_EQ(grade->columnWidth(grade->Modelo()->ColunaDoCampo(QString::fromLatin1(campo))),
                  grade->LarguraCaracteres(caracteres));
    }
}

TEST_F(ListasLargurasAlinhamento, TheCnaeAnswersAreCentred) {
    auto* f = Abrir<TF_CadCNAE>();
    TDataSetTableModel* modelo = f->DBG_Dados()->Modelo();
    // The alignment is read from the cells of row 0, so an empty list would leave nothing to ask.
    ASSERT_GT(modelo->rowCount(), 0);
    // The yes-or-no answers are centred; the code and the description stay on the left, which
    // shows that centring is not applied to the whole grid.
    const std::pair<const char*, Qt::Alignment> colunas[] = {
        {"FLG_INSCRICAOOBRIGATORIA", Qt::AlignHCenter},
        {"FLG_FORNECE_MATERIAL", Qt::AlignHCenter},
        {"FLG_FORNECE_PECAS", Qt::AlignHCenter},
        {"FLG_TRANSPINTERMUNICIPAL", Qt::AlignHCenter},
        {"FLG_TRANSPINTERNACIONAL", Qt::AlignHCenter},
        {"FLG_FORNECEALIMENTOBEBIDA", Qt::AlignHCenter},
        {"COD_CNAE", Qt::AlignLeft},
        {"DES_DESCRICAO", Qt::AlignLeft},
    };
    for (const auto& [campo, alinhamento] : colunas) {
        const int c = modelo->ColunaDoCampo(QString::fromLatin1(campo));
        ASSERT_GE(c, 0) << campo;
        const auto papel =
            modelo->data(modelo->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
        // The role joins horizontal and vertical flags in one value. The mask keeps the horizontal
        // part for an exact comparison, and the vertical centring is tested on its own.
        EXPECT_EQ(papel & Qt::AlignHorizontal_Mask, alinhamento) << campo;
        EXPECT_TRUE(papel & Qt::AlignVCenter) << campo;
    }
    // This field must not appear as a column at all, which the model reports with a negative
    // index.
    EXPECT_LT(modelo->ColunaDoCampo(QStringLiteral("FLG_DEPENDEDASQUESTOES")), 0);
}

}  // namespace
