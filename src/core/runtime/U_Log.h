#pragma once

#include <QString>
#include <memory>

class QFile;

// Level of a log line, each with its word in the line.
enum TTipoLog { tlErro, tlAlerta, tlMensagem };

// The word a level writes in the line: "[ERRO]:", "[ALERTA]:", "[MENSAGEM]:".
QString PalavraTipoLog(TTipoLog Tipolog);

// Writer of one daily log file. The log lives in Log/YYYYMMDD/ under the
// application folder; by default the file is the executable's file name
// followed by ".log". Lines are Windows-1252, ended by CR LF, and every line
// opens, appends to and closes the file, so several programs may write the
// same day's file. Failures to create a folder or to open or write the file
// raise EVorstalError.
class TLog {
  public:
    // Creates Log and today's folder under the application folder when missing,
    // chooses the file (NomeArquivo, else the default name; in Path when given,
    // else in today's folder) and creates it empty when missing.
    TLog(const QString& NomeArquivo, const QString& Path);
    ~TLog();

    // Appends one line when Forcar or ForcaLog is true; otherwise writes
    // nothing. With EscreveIndicadorHora the line is
    // "[HH:MM:SS][<Versao>][LEVEL]: <Mensagem>", without it the message alone.
    void GravarLog(TTipoLog Tipolog, const QString& Mensagem, bool Forcar,
                   bool EscreveIndicadorHora);

    // The full name of the file the lines go to.
    QString ArquivoLog() const { return arquivo_; }
    // Today's log folder under the application folder, with a trailing "/".
    static QString PastaDoDia();

    // Also write the lines the caller does not force.
    bool ForcaLog = false;
    // The program's version, written in every timed line.
    QString Versao;

  private:
    QString arquivo_;
    // The file as the constructor opened it: the first line goes through it instead of opening
    // the file again (a log is made for a line or two), every later line opens its own.
    std::unique_ptr<QFile> aberto_;
};
