#pragma once

#include <QObject>
#include <QString>

class TClientDataSet;

// Writes every row of a dataset to a text file of separated values: a line of the fields'
// captions (hidden fields included), then one line per row, each value followed by the
// separator. Windows-1252, lines ended by CR LF. A separator, CR or LF inside a value becomes a
// blank, so every record stays on one line; with Aspas set, such a value (or one holding a
// quote) is written between quotes instead, its quotes doubled, and keeps every character.
//
// The file is written under a temporary name beside the target and renamed when complete: a
// failure leaves no file. Errors are plain std::runtime_error (message in UTF-8).
class TDataSetToCSVVorstal : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString PathDestino READ PathDestino WRITE SetPathDestino)
    Q_PROPERTY(QString CaractereSeparador READ CaractereSeparador WRITE SetCaractereSeparador)
  public:
    explicit TDataSetToCSVVorstal(QObject* AOwner = nullptr);

    // Not owned.
    TClientDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TClientDataSet* ds) { dataSet_ = ds; }
    const QString& PathDestino() const { return pathDestino_; }
    void SetPathDestino(const QString& v) { pathDestino_ = v; }
    // ";" after construction; only the first character of a value is kept.
    const QString& CaractereSeparador() const { return separador_; }
    void SetCaractereSeparador(const QString& v) { separador_ = v.left(1); }
    // False after construction.
    bool Aspas() const { return aspas_; }
    void SetAspas(bool v) { aspas_ = v; }
    // False after construction: Windows-1252. When set, the file is UTF-8 and starts with the
    // byte-order mark, for texts Windows-1252 cannot hold.
    bool Utf8() const { return utf8_; }
    void SetUtf8(bool v) { utf8_ = v; }

    // Streams the rows to the file. Without a dataset or without fields nothing is written and
    // no file is created. The dataset is left after its last row.
    void Exportar();
    // Builds the whole text in memory and saves it at once, followed by one more CR LF (an
    // extra empty line); without a dataset or fields the file holds that empty line only.
    void ExportarStringBuilder();

  private:
    void VerificarAtributos() const;
    bool TemCampos() const;
    QString LinhaCabecalho() const;
    // Appends the current row's line (with its CR LF) to `destino`.
    void AcrescentarLinhaAtual(QString& destino) const;

    TClientDataSet* dataSet_ = nullptr;
    QString pathDestino_;
    QString separador_ = QStringLiteral(";");
    bool aspas_ = false;
    bool utf8_ = false;
};
