-- The library database on a PostgreSQL server: catalogue, members and the issue ledger, with
-- the same columns in the same order as the SQLite file (windows read whole rows by position).
--
-- Run once by quirelle-dbcopy (or psql), as the database's owner, on an empty database; the role
-- quirelle_desk must exist (see "Rights" at the end). The database should be UTF8 with a locale
-- whose case rules cover every alphabet (C.UTF-8 does), since texts compare by them.
--
-- Names are written unquoted, so the server keeps them in lower case ("libenm", "record_no");
-- statements that name them unquoted in any case find them, and the database layer quotes the
-- names it writes itself in lower case.
--
-- Texts are citext: "=", Like and the unique indexes ignore letter case, as in the SQLite file.
-- Dates are dates; day zero (not yet returned) is 1899-12-30.
--
-- Keys are numbered in sequence and never reused, as SQLite's AUTOINCREMENT numbers them: a new
-- row takes one more than the greatest key the table has ever held. A trigger draws the number
-- inside the inserting transaction, so a refused insert gives it back (a sequence would spend
-- it); the table's numbering lock, held until that transaction ends, keeps two desks from
-- drawing the same number. The greatest key comes from the key's index; a row deleted from the
-- end leaves its number in key_counters, so that it is not handed out again.

CREATE EXTENSION IF NOT EXISTS citext;
CREATE EXTENSION IF NOT EXISTS pg_trgm;

-- The schema version, as the SQLite file keeps it in PRAGMA user_version: one row.
CREATE TABLE schema_version (
    user_version integer NOT NULL
);
INSERT INTO schema_version (user_version) VALUES (2);

-- The greatest key each table held before rows were deleted from its end (SQLite keeps the same
-- in sqlite_sequence); written by deletions and by a copied library, never by inserts.
CREATE TABLE key_counters (
    table_name text PRIMARY KEY,
    last_key   integer NOT NULL DEFAULT 0
);
INSERT INTO key_counters (table_name) VALUES ('libenm'), ('regdusers'), ('issueret');

-- BEFORE INSERT on each table: a row that brings its own key (a copied library) keeps it; any
-- other row takes the next number. The numbering lock is a transaction's advisory lock, held
-- until the inserting transaction ends; a desk that waits for it longer than lock_timeout gives
-- up as busy. One function per table: their statements are planned once.
CREATE FUNCTION libenm_next_key() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.record_no IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('quirelle.key.libenm'));
        NEW.record_no := greatest((SELECT max(record_no) FROM libenm),
                                  (SELECT last_key FROM key_counters WHERE table_name = 'libenm'),
                                  0) + 1;
    END IF;
    RETURN NEW;
END
$$;
CREATE FUNCTION regdusers_next_key() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.record_id IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('quirelle.key.regdusers'));
        NEW.record_id := greatest((SELECT max(record_id) FROM regdusers),
                                  (SELECT last_key FROM key_counters
                                    WHERE table_name = 'regdusers'),
                                  0) + 1;
    END IF;
    RETURN NEW;
END
$$;
CREATE FUNCTION issueret_next_key() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.issue_no IS NULL THEN
        PERFORM pg_advisory_xact_lock(hashtext('quirelle.key.issueret'));
        NEW.issue_no := greatest((SELECT max(issue_no) FROM issueret),
                                 (SELECT last_key FROM key_counters WHERE table_name = 'issueret'),
                                 0) + 1;
    END IF;
    RETURN NEW;
END
$$;

-- After a DELETE on each table (the deleted rows as "gone"): their numbers stay spent.
CREATE FUNCTION keep_keys_spent() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    deleted integer;
BEGIN
    EXECUTE format('SELECT max(%I) FROM gone', TG_ARGV[0]) INTO deleted;
    UPDATE key_counters SET last_key = deleted
     WHERE table_name = TG_TABLE_NAME AND last_key < deleted;
    RETURN NULL;
END
$$;

CREATE TABLE Libenm (
    Record_No      integer PRIMARY KEY,
    Document_ID    citext,
    Doc_Code       citext,
    Price_Code     citext,
    Date_Published date,
    Doc_Class      citext,
    Doc_Type       citext,
    Subject_Proj   citext,
    Title_Descript citext,
    Publisher      citext,
    App_Pages      citext,
    Authors        citext,
    History        citext,
    Date_Recorded  date,
    Location       citext,
    Issued_To      citext,
    Date_Issued    date,
    Remarks        citext,
    Database_ID    citext
);
CREATE TRIGGER Libenm_Key BEFORE INSERT ON Libenm
    FOR EACH ROW EXECUTE FUNCTION libenm_next_key();
CREATE TRIGGER Libenm_Spent AFTER DELETE ON Libenm REFERENCING OLD TABLE AS gone
    FOR EACH STATEMENT EXECUTE FUNCTION keep_keys_spent('record_no');
CREATE UNIQUE INDEX Libenm_Document_ID ON Libenm (Document_ID);
CREATE INDEX Libenm_Date_Published ON Libenm (Date_Published);
CREATE INDEX Libenm_Date_Recorded ON Libenm (Date_Recorded);
CREATE INDEX Libenm_Date_Issued ON Libenm (Date_Issued);

CREATE TABLE RegdUsers (
    Record_ID    integer PRIMARY KEY,
    User_ID      citext NOT NULL,
    User_Name    citext,
    User_Address citext,
    User_RegDate date
);
CREATE TRIGGER RegdUsers_Key BEFORE INSERT ON RegdUsers
    FOR EACH ROW EXECUTE FUNCTION regdusers_next_key();
CREATE TRIGGER RegdUsers_Spent AFTER DELETE ON RegdUsers REFERENCING OLD TABLE AS gone
    FOR EACH STATEMENT EXECUTE FUNCTION keep_keys_spent('record_id');
CREATE UNIQUE INDEX RegdUsers_User_ID ON RegdUsers (User_ID);

CREATE TABLE IssueRet (
    Issue_No       integer PRIMARY KEY,
    Doc_ID         citext,
    User_ID        citext,
    Issued_To      citext,
    Date_Issued    date,
    Date_Returned  date NOT NULL DEFAULT '1899-12-30',
    Title_Descript citext
);
CREATE TRIGGER IssueRet_Key BEFORE INSERT ON IssueRet
    FOR EACH ROW EXECUTE FUNCTION issueret_next_key();
CREATE TRIGGER IssueRet_Spent AFTER DELETE ON IssueRet REFERENCING OLD TABLE AS gone
    FOR EACH STATEMENT EXECUTE FUNCTION keep_keys_spent('issue_no');
CREATE INDEX IssueRet_Doc_ID ON IssueRet (Doc_ID);
CREATE INDEX IssueRet_User_ID ON IssueRet (User_ID);
CREATE INDEX IssueRet_Issued_To ON IssueRet (Issued_To);
CREATE INDEX IssueRet_Date_Issued ON IssueRet (Date_Issued);
CREATE INDEX IssueRet_Date_Returned ON IssueRet (Date_Returned);
-- The open issues of one document answer from one small index, and a document, its ID taken
-- letter for letter, has at most one open issue, whichever desk writes it.
CREATE INDEX IssueRet_Doc_Open ON IssueRet (Doc_ID, Date_Returned)
    WHERE Date_Returned = '1899-12-30';
CREATE UNIQUE INDEX IssueRet_One_Open ON IssueRet ((Doc_ID::text))
    WHERE Date_Returned = '1899-12-30' AND Date_Issued <> '1899-12-30';

-- Word searches ("column Like '%word%'") read the column as text without regard to letter case;
-- trigram indexes serve them wherever the word stands in the text.
CREATE INDEX Libenm_Document_ID_Words ON Libenm USING gin ((Document_ID::text) gin_trgm_ops);
CREATE INDEX Libenm_Doc_Code_Words ON Libenm USING gin ((Doc_Code::text) gin_trgm_ops);
CREATE INDEX Libenm_Price_Code_Words ON Libenm USING gin ((Price_Code::text) gin_trgm_ops);
CREATE INDEX Libenm_Doc_Class_Words ON Libenm USING gin ((Doc_Class::text) gin_trgm_ops);
CREATE INDEX Libenm_Doc_Type_Words ON Libenm USING gin ((Doc_Type::text) gin_trgm_ops);
CREATE INDEX Libenm_Subject_Proj_Words ON Libenm USING gin ((Subject_Proj::text) gin_trgm_ops);
CREATE INDEX Libenm_Title_Descript_Words ON Libenm USING gin ((Title_Descript::text) gin_trgm_ops);
CREATE INDEX Libenm_Publisher_Words ON Libenm USING gin ((Publisher::text) gin_trgm_ops);
CREATE INDEX Libenm_App_Pages_Words ON Libenm USING gin ((App_Pages::text) gin_trgm_ops);
CREATE INDEX Libenm_Authors_Words ON Libenm USING gin ((Authors::text) gin_trgm_ops);
CREATE INDEX Libenm_History_Words ON Libenm USING gin ((History::text) gin_trgm_ops);
CREATE INDEX Libenm_Location_Words ON Libenm USING gin ((Location::text) gin_trgm_ops);
CREATE INDEX Libenm_Issued_To_Words ON Libenm USING gin ((Issued_To::text) gin_trgm_ops);
CREATE INDEX Libenm_Remarks_Words ON Libenm USING gin ((Remarks::text) gin_trgm_ops);
CREATE INDEX Libenm_Database_ID_Words ON Libenm USING gin ((Database_ID::text) gin_trgm_ops);

-- Member pictures ---------------------------------------------------------------------------
-- Member photographs and specimen signatures, kept in the database on a server so that every
-- desk shows the same (a library file keeps them as files in memid/ beside it). One picture of
-- each kind per member: the key's citext takes two IDs as one exactly as RegdUsers does. The
-- bytes are the chosen file, byte for byte. quirelle-dbcopy runs the statements of this block
-- on a server library made before it, so each can run again without harm. A desk needs SELECT,
-- INSERT and UPDATE on the table (DELETE to remove a picture by hand).
CREATE TABLE IF NOT EXISTS member_pictures (
    User_ID citext NOT NULL,
    kind    text   NOT NULL CHECK (kind IN ('photograph', 'signature')),
    bytes   bytea  NOT NULL CHECK (octet_length(bytes) <= 5242880),
    PRIMARY KEY (User_ID, kind)
);

-- Version 3: a Database ID belongs to one row, whichever desk appends it. The same step, run by
-- the database's owner on a server database of version 2, adds the index where no two rows share
-- a Database ID already (such a database keeps working without it) and raises the version.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM libenm WHERE database_id IS NOT NULL
                    GROUP BY database_id HAVING count(*) > 1) THEN
        CREATE UNIQUE INDEX IF NOT EXISTS Libenm_Database_ID ON Libenm (Database_ID);
    END IF;
    UPDATE schema_version SET user_version = 3 WHERE user_version < 3;
END
$$;

-- Rights. The database belongs to its owner role (quirelle_owner in the server guide), who runs
-- this script and any later upgrade. The desks log on as the role quirelle_desk, which the
-- administrator makes before this script runs: it reads and writes the library's rows and
-- nothing else. No DDL: it owns nothing and may not create in the schema, so it can neither
-- drop nor alter a table. The key triggers run with the inserting or deleting desk's rights:
-- they read key_counters and move its counters on.
REVOKE CREATE ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO quirelle_desk;
GRANT SELECT, INSERT, UPDATE, DELETE ON Libenm, RegdUsers, IssueRet TO quirelle_desk;
GRANT SELECT ON schema_version TO quirelle_desk;
GRANT SELECT, UPDATE ON key_counters TO quirelle_desk;
GRANT SELECT, INSERT, UPDATE ON member_pictures TO quirelle_desk;
