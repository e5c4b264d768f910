#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;
class TConexaoServidor;
class TDataSetToCSVVorstal;
class TDataSource;
class TDBGridVorstal;
class TDBMemoVorstal;

// The modal dialog in which the rejected rows of one integration-log group are corrected: the
// caller's dataset (rows of one mirror) in a grid without the log columns, the rejection
// message of the current row below it. "&OK" re-saves into the mirror every row marked as
// edited (FLG_EDICAO_LOG = 'S') through the layout's business class (RegistroClassesLog); the
// rows whose re-save fails are listed in one error box and the others are still saved.
// "&Exportar" writes the rows to a text file. Both buttons leave the caller's dataset
// unfiltered with its log columns shown, and end the dialog with the result Cancel.
class TF_EditaLog : public QDialog {
    Q_OBJECT
  public:
    // The dataset and the connection are the caller's. `Layout` is the group's record code,
    // `Titulo` its description.
    TF_EditaLog(QWidget* AOwner, TClientDataSet* Dataset, TConexaoServidor* ConexaoServidor,
                int Layout, const QString& Titulo);
    ~TF_EditaLog() override;

    // Shows or hides the dataset's log columns (names holding "LOG_" or "_LOG").
    void MostrarCamposLog(bool Mostrar);
    // Re-saves the dataset's rows (as filtered) through the layout's class; returns one line
    // per row that failed. Nothing for a layout without a class.
    QStringList RegravarLog();

    void BB_OKClick();
    void BB_FecharClick();
    // "&Exportar".
    void RzBitBtn1Click();
    // Chooses the export folder.
    void RzBitBtn2Click();

    int Layout() const { return FLayout; }
    const QString& Titulo() const { return FTitulo; }
    TDBGridVorstal* DBG_LOG_DADOS() const { return dbgLogDados_; }
    TDBMemoVorstal* dbmLOG_MSG() const { return dbmLogMsg_; }
    TDataSource* DS_Dados() const { return dsDados_; }
    TDataSetToCSVVorstal* DCC_CSVExcel() const { return dccCSVExcel_; }
    QLabel* L_TituloForm() const { return lTituloForm_; }
    QLineEdit* E_Caminho() const { return eCaminho_; }
    QLineEdit* edtArquivoLog() const { return edtArquivoLog_; }
    // The "&Exportar" button.
    QPushButton* RzBitBtn1() const { return rzBitBtn1_; }
    QPushButton* RzBitBtn2() const { return rzBitBtn2_; }
    QPushButton* BB_OK() const { return bbOK_; }
    QPushButton* BB_Fechar() const { return bbFechar_; }

  private:
    void MontarTela();
    void FormCreate();

    TConexaoServidor* FConexaoServidor;
    TClientDataSet* FDatasetEdit;
    QString FTitulo;
    int FLayout;

    TDataSource* dsDados_ = nullptr;
    TDataSetToCSVVorstal* dccCSVExcel_ = nullptr;
    TDBGridVorstal* dbgLogDados_ = nullptr;
    TDBMemoVorstal* dbmLogMsg_ = nullptr;
    QLabel* lTituloForm_ = nullptr;
    QLineEdit* eCaminho_ = nullptr;
    QLineEdit* edtArquivoLog_ = nullptr;
    QPushButton* rzBitBtn1_ = nullptr;
    QPushButton* rzBitBtn2_ = nullptr;
    QPushButton* bbOK_ = nullptr;
    QPushButton* bbFechar_ = nullptr;
};
